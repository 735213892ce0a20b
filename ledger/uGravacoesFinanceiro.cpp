/*
 * Writes cheques, card receipts, numbered receipts and cash credits with SQL on the connection it
 * is given, and neither opens nor commits a transaction, so several calls stand or fall together
 * with the caller's. A receipt can be written first and numbered later, and a cheque corrected
 * after it is stored. The cash credit is the one write over several tables: it draws the ids
 * itself and links receipt, receivable and statement entry through a last settlement row.
 */
#include "ledger/uGravacoesFinanceiro.h"
#include "core/catalogues/uCodigos.h"
#include "core/uRotinas.h"
#include "ledger/uLinhasFinanceiro.h"

namespace
{
// The seven values that the INSERT and the correcting UPDATE have in common. The names must match
// the placeholders in both statements, and what a correction must not change is bound in
// GravaChequeRecebido alone.
TDBParams dadosCheque(const TChequeRecebido &ch)
{
    return {P("valor", ch.valor), P("venc", ch.vencimento), P("num", ch.numero), P("ag", ch.agencia),
            P("bco", ch.banco),   P("cta", ch.conta),       P("tit", ch.titular)};
}
} // namespace

int GravaChequeRecebido(TDBConnection &c, const TChequeRecebido &ch)
{
    TDBParams p = dadosCheque(ch);
    p << P("pe", ch.idPessoaEndereco) << P("hoje", ch.emitidoHoje) << P("em", ch.emissao)
      << P("td", ch.titularDocumento) << P("te", ch.terceiros);
    // With :hoje true the server's date is stored and :em ignored. The CAST gives the parameter a
    // date type even when it is null, and a null then stays null.
    return c
        .exec(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_emissao, che_valor, che_vencimento, "
                             "che_numero, che_agencia, che_banco, che_conta, che_titular, che_titular_documento, "
                             "che_terceiros) VALUES (:pe, CASE WHEN :hoje THEN CURRENT_DATE ELSE CAST(:em AS date) "
                             "END, :valor, :venc, :num, :ag, :bco, :cta, :tit, :td, :te) RETURNING id"),
              p)
        .value(0, QStringLiteral("id"))
        .toInt();
}

// Overwrites all seven columns with no fallback: a member left null erases what was stored. The
// caller must fill in the unchanged values as well.
void CorrigeChequeRecebido(TDBConnection &c, int idCheque, const TChequeRecebido &ch)
{
    TDBParams p = dadosCheque(ch);
    p << P("id", idCheque);
    c.exec(QStringLiteral("UPDATE cheque SET che_valor = :valor, che_vencimento = :venc, che_numero = :num, "
                          "che_agencia = :ag, che_banco = :bco, che_conta = :cta, che_titular = :tit WHERE id = :id"),
           p);
}

// Binds the three values as they come and hands the new id back as a QVariant, unlike the int of
// GravaRecibo.
QVariant GravaCartaoRecebido(TDBConnection &c, const QVariant &autorizacao, const QVariant &descricao,
                             const QVariant &vencimento)
{
    return c
        .exec(QStringLiteral("INSERT INTO cartao (car_nro_autorizacao, car_descricao, car_vencimento) VALUES (:a, "
                             ":d, :v) RETURNING id"),
              {P("a", autorizacao), P("d", descricao), P("v", vencimento)})
        .value(0, QStringLiteral("id"));
}

int GravaRecibo(TDBConnection &c, int numero)
{
    return c
        .exec(QStringLiteral("INSERT INTO recibo (rec_numero, rec_data) VALUES (:n, CURRENT_DATE) RETURNING id"),
              {P("n", numero)})
        .value(0, QStringLiteral("id"))
        .toInt();
}

// Replaces whatever number the receipt has, not just a 0.
void NumeraRecibo(TDBConnection &c, int idRecibo, int numero)
{
    c.exec(QStringLiteral("UPDATE recibo SET rec_numero = :n WHERE id = :id"), {P("n", numero), P("id", idRecibo)});
}

// Reaches the receivables through their instalment, so one without an instalment is never
// numbered. The text is rebuilt from scratch, so a second call replaces the first number. A null
// seq_parcela becomes an empty text, giving "4711/"; without the COALESCE the whole number would
// turn null.
void NumeraReceberDocumento(TDBConnection &c, int documento, int numero)
{
    c.exec(QStringLiteral("UPDATE receber r SET rec_numero = CAST(:n AS text) || '/' || "
                          "COALESCE(p.seq_parcela::text, '') FROM documento_parcela p WHERE p.id = "
                          "r.id_documento_parcela AND p.id_documento = :id"),
           {P("n", numero), P("id", documento)});
}

TIdsHaverRecebido GravaHaverRecebido(TDBConnection &c, const THaverRecebido &h)
{
    TIdsHaverRecebido ids;
    // Each id is drawn before its INSERT, because later rows refer to it and the caller gets all
    // four back.
    ids.recibo = fGeraID(QStringLiteral("recibo"), QStringLiteral("id"), QStringLiteral("seq_recibo_id"));
    c.exec(QStringLiteral("INSERT INTO recibo (id, rec_numero, rec_data) VALUES (:id, :numero, CURRENT_DATE)"),
           {P("id", ids.recibo), P("numero", h.numeroRecibo)});
    ids.receber = fGeraID(QStringLiteral("receber"), QStringLiteral("id"), QStringLiteral("seq_receber_id"));
    // A note of blanks alone is stored null; any other is kept as typed, outer spaces included.
    const QVariant observacao = h.observacao.trimmed().isEmpty() ? QVariant() : QVariant(h.observacao);
    TLinhaReceber receber;
    receber.id = ids.receber;
    receber.idEmpresa = h.idEmpresa;
    receber.idPessoa = h.idPessoa;
    receber.idRegraContabil = h.regraContabil;
    receber.emissao = h.data;
    receber.valor = DBValue(h.valor);
    receber.observacao = observacao;
    receber.idTipoPagamento = kPagamentoDinheiro;
    receber.seqParcela = 1;
    InsereReceber(c, receber);
    ids.extrato = fGeraID(QStringLiteral("extrato"), QStringLiteral("id"), QStringLiteral("seq_extrato_id"));
    TLinhaExtrato credito;
    credito.id = ids.extrato;
    // The account comes from the caller, so the cashbox's own is not looked up. An id of 0 is not
    // null and would not be replaced either.
    credito.idContaBanco = h.idContaBanco;
    credito.idTipoPagamento = kPagamentoDinheiro;
    credito.idCaixa = h.idCaixa;
    credito.idPessoa = h.idPessoa;
    credito.tipoMovimento = QStringLiteral("C");
    credito.emissao = h.data;
    credito.valor = DBValue(h.valor);
    // The entry is reconciled from the start, on the date of the credit itself.
    credito.conciliado = h.data;
    credito.idRecibo = ids.recibo;
    InsereExtrato(c, credito);
    ids.aplicado =
        fGeraID(QStringLiteral("receber_aplicado"), QStringLiteral("id"), QStringLiteral("seq_receber_aplicado_id"));
    // Goes last, as it carries the ids of the three rows above. :valor is used twice, as the
    // capital and as the capital paid, so a credit of 30 is settled in full with 30. The date is
    // the caller's, the time the server's, in whole seconds.
    c.exec(QStringLiteral("INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
                          "rec_apl_valor_capital, rec_apl_valor_capital_pago, id_usuario_quitacao, "
                          "rec_apl_data_quitacao, rec_apl_hora_quitacao, id_recibo) VALUES (:id, :receber, :regra, "
                          ":extrato, :valor, :valor, :usuario, :data, LOCALTIME(0), :recibo)"),
           {P("id", ids.aplicado), P("receber", ids.receber), P("regra", h.regraContabil), P("extrato", ids.extrato),
            P("valor", h.valor), P("usuario", IdOuNulo(h.idUsuario)), P("data", h.data), P("recibo", ids.recibo)});
    return ids;
}
