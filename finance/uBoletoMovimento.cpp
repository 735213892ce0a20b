// uBoletoMovimento: boleto changes and the monthly batch.
#include "finance/uBoletoMovimento.h"
#include "core/catalogues/uCodigos.h"

#include "core/uRotinas.h"
#include "ledger/uLinhasFinanceiro.h"
#include "ledger/uRotinasBoleto.h"
#include "core/unDM.h"
#include "finance/uBoletoBancario.h"

#include <stdexcept>

namespace
{
// An amount as it is bound: whole cents, rounded half away from zero.
Currency Centavos(Currency v)
{
    // Half a cent moves away from zero on both sides: 10.005 becomes 10.01 and -10.005 becomes
    // -10.01.
    return v.round(2);
}
} // namespace

// Plain UTF-8 bytes, so a caller converts it with QString::fromUtf8 to keep the accents, as
// BaixaBoleto does.
const char *const MSG_SEM_CAIXA_BAIXA = "Não há nenhum caixa aberto para seu usuário no momento para realizar a baixa!";

// ---- changes -------------------------------------------------------------------------------------------------

QString SqlBoletosAlteraveis(const TFiltroTitulos &filtro)
{
    // The list query of the receivables, narrowed to boletos sent to the bank and still to be paid.
    QString lista = TdmFinTitulos::SqlListaTitulos('R', filtro);
    // Cuts the last 14 characters by length alone, without checking them. The list query must
    // therefore end in exactly this ORDER BY; if its ending changes, this text has to change with
    // it. The order is given again outside, by l.id.
    lista.chop(QStringLiteral(" ORDER BY f.id").size());
    // The join on l.id_boleto drops titles without a boleto and shows only the boleto a title
    // points to now, not those it replaced. The lateral query takes the payment type of the first
    // live settlement: a title whose first one was a renegotiation is left out, while one with no
    // live settlement gives NULL and stays, which the IS NULL test is there for.
    return QStringLiteral(
               "SELECT false AS marca, (b.id_arquivo_remessa IS NOT NULL OR b.bol_numero_remessa IS NOT "
               "NULL) AS \"registradoRemessa\", b.id_arquivo_remessa_baixa IS NOT NULL AS \"baixadoRemessa\", "
               "b.id_arquivo_remessa_retorno IS NOT NULL AS \"baixaRetorno\", b.bol_nosso_numero, l.* FROM "
               "(%1) l JOIN boleto b ON b.id = l.id_boleto LEFT JOIN LATERAL (SELECT e.id_tipo_pagamento "
               "FROM receber_aplicado a JOIN extrato e ON e.id = a.id_extrato WHERE a.id_receber = l.id AND "
               "a.rec_apl_data_exclusao IS NULL ORDER BY a.id LIMIT 1) q ON true WHERE "
               "(q.id_tipo_pagamento IS NULL OR q.id_tipo_pagamento <> :renegociacao) AND l.status IN "
               "(:parcial, :aberto) AND "
               "(b.id_arquivo_remessa IS "
               "NOT NULL OR b.bol_numero_remessa IS NOT NULL) ORDER BY l.id")
        .arg(lista);
}

// Goes with SqlBoletosAlteraveis and must be given the same filter: the inner list brings its own
// placeholders, and the three added here belong to the outer WHERE.
TDBParams ParametrosBoletosAlteraveis(const TFiltroTitulos &filtro)
{
    return TdmFinTitulos::ParametrosListaTitulos('R', filtro) + TDBParams{P("renegociacao", kPagamentoRenegociacao),
                                                                          P("parcial", kTituloParcial),
                                                                          P("aberto", kTituloAberto)};
}

// The due date is not edited in place. The current boleto is copied into a new row with the new
// date, the old row stays marked as changed, and the receivable is pointed at the copy. A refusal
// comes back as text; an empty result means the change was committed.
TRecusaFinanceiro AlteraVencimentoBoleto(int idReceber, const QDate &vencimento)
{
    if (!vencimento.isValid())
        return {QStringLiteral("Informe a data de vencimento.")};
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    // Locks the receivable until the commit, so two changes of the same title run one after the
    // other and do not both copy the same boleto.
    const TDBResult r = c.exec(QStringLiteral("SELECT id_boleto FROM receber WHERE id = :r AND id_boleto IS NOT NULL "
                                              "FOR UPDATE"),
                               {P("r", idReceber)});
    if (r.isEmpty())
        return {QStringLiteral("Dados do boleto não encontrados!")};
    const int anterior = r.integer(0, QStringLiteral("id_boleto"));
    // The copy keeps the nosso número, amounts, wallet and instructions, so the bank still sees
    // the same title. Only the receivable, due date, movement and instruction are set anew. The
    // remittance number starts as NULL and the remittance mark as false, because the copy itself
    // has not been sent.
    const int novo =
        c.exec(QStringLiteral("INSERT INTO boleto (id, id_conta_banco_boleto, bol_emissao, bol_valor, "
                              "bol_dataprocessamento, bol_cedente, bol_cedente_digito, bol_agencia, "
                              "bol_agencia_digito, bol_conta, bol_conta_digito, bol_carteira, bol_modalidade, "
                              "bol_convenio, bol_local_pagamento, bol_descricao, bol_instrucao1, bol_instrucao2, "
                              "bol_instrucao3, bol_instrucao4, bol_multa, bol_juros, bol_dias_protesto, "
                              "bol_numero_boleto, bol_nosso_numero, bol_banco_numero, bol_layout, bol_tipo_cobranca, "
                              "id_receber, bol_vencimento, bol_gerar_remessa, bol_numero_remessa, bol_data_exclusao, "
                              "bol_tipo_movimento, bol_instrucao_de_movimento) SELECT gera_id('seq_boleto_id'), "
                              "id_conta_banco_boleto, bol_emissao, bol_valor, bol_dataprocessamento, bol_cedente, "
                              "bol_cedente_digito, bol_agencia, bol_agencia_digito, bol_conta, bol_conta_digito, "
                              "bol_carteira, bol_modalidade, bol_convenio, bol_local_pagamento, bol_descricao, "
                              "bol_instrucao1, bol_instrucao2, bol_instrucao3, bol_instrucao4, bol_multa, bol_juros, "
                              "bol_dias_protesto, bol_numero_boleto, bol_nosso_numero, bol_banco_numero, bol_layout, "
                              "bol_tipo_cobranca, :r, :v, false, NULL, NULL, :mov, :ins FROM boleto WHERE id = :b "
                              "RETURNING id"),
               {P("r", idReceber), P("v", vencimento), P("mov", MOV_ALTERACAO), P("ins", INS_ALTERA_VENCIMENTO),
                P("b", anterior)})
            .integer(0, QStringLiteral("id"));
    c.exec(QStringLiteral("UPDATE boleto SET bol_alterado = true WHERE id = :b"), {P("b", anterior)});
    // Runs after the insert because it needs the new id, and before the commit so that the title's
    // date and its boleto never disagree.
    VencimentoEBoletoDoReceber(c, idReceber, vencimento, novo);
    tx.commit();
    return {};
}

// Writes off a title in full: its boleto gets the write-off instruction, and the open capital is
// settled as a cash credit in an open cashbox of the user. Unlike a due date change, this updates
// the same boleto row. The checks come before the first write, so a refusal leaves nothing
// changed.
TRecusaFinanceiro BaixaBoleto(int idReceber)
{
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    // The title's lock first, the open capital in a statement of its own: a write-off that waited for a settlement
    // sees it.
    c.exec(QStringLiteral("SELECT id FROM receber WHERE id = :r FOR UPDATE"), {P("r", idReceber)});
    // The open capital: the value less what the live settlements paid or discounted.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT r.id_boleto, r.id_pessoa, r.id_empresa, r.rec_valor - coalesce((SELECT "
                       "sum(coalesce(a.rec_apl_valor_capital_pago, 0) + coalesce(a.rec_apl_valor_desconto_cap, 0)) "
                       "FROM receber_aplicado a WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL), 0) AS "
                       "aberto FROM receber r WHERE r.id = :r AND r.id_boleto IS NOT NULL"),
        {P("r", idReceber)});
    if (r.isEmpty())
        return {QStringLiteral("Dados do boleto não encontrados!")};
    const int boleto = r.integer(0, QStringLiteral("id_boleto"));
    // For a title of 100.00 with live settlements that paid 60.00 and discounted 5.00, this gives
    // 35.00. Excluded settlements do not count.
    const Currency aberto = r.currency(0, QStringLiteral("aberto")).round(2);
    if (aberto <= 0)
        return {QStringLiteral("Parcela já baixada.")};
    // Looks for a cashbox not yet closed, in an account of the title's company that is linked to
    // the database login. With several, the lowest id is taken.
    const TDBResult caixa =
        c.exec(QStringLiteral("SELECT cax.id, con.id AS id_conta_banco FROM caixa cax JOIN conta_banco con ON con.id = "
                              "cax.id_conta_banco JOIN "
                              "usuario_conta_banco ucb ON ucb.id_conta_banco = con.id JOIN usuario usu ON usu.id = "
                              "ucb.id_usuario WHERE con.id_empresa = :e AND cax.cai_fechamento_data_hora IS NULL AND "
                              "usu.usr_login = CURRENT_USER ORDER BY cax.id LIMIT 1 FOR SHARE OF cax"),
               {P("e", r.value(0, QStringLiteral("id_empresa")))});
    // The cashbox is held against its closing until the write-off is committed; one closed meanwhile is none.
    if (caixa.isEmpty())
        return {QString::fromUtf8(MSG_SEM_CAIXA_BAIXA)};
    c.exec(QStringLiteral("UPDATE boleto SET bol_tipo_movimento = :mov, bol_instrucao_de_movimento = :ins, "
                          "bol_alterado = true WHERE id = :b"),
           {P("mov", MOV_ALTERACAO), P("ins", INS_BAIXAR), P("b", boleto)});
    TLinhaExtrato credito;
    credito.idContaBanco = caixa.value(0, QStringLiteral("id_conta_banco"));
    credito.idTipoPagamento = kPagamentoDinheiro;
    credito.idCaixa = caixa.value(0, QStringLiteral("id"));
    credito.idPessoa = r.value(0, QStringLiteral("id_pessoa"));
    credito.tipoMovimento = QStringLiteral("C");
    credito.valor = DBValue(aberto);
    const int extrato = InsereExtrato(c, credito);
    // Needs the id of the cash entry, hence the order. Capital and capital paid both take the open
    // amount, with no interest, discount or fine. In the example of 35.00 the open capital falls
    // to zero, so a second call is refused as already settled.
    c.exec(QStringLiteral("INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
                          "id_usuario_quitacao, rec_apl_valor_capital, rec_apl_valor_capital_pago, "
                          "rec_apl_valor_juros, rec_apl_valor_juros_pago, rec_apl_valor_desconto_cap, "
                          "rec_apl_valor_desconto_jur, rec_apl_valor_multa, rec_apl_percentual_juros, "
                          "rec_apl_percentual_multa, rec_apl_data_quitacao, rec_apl_hora_quitacao) VALUES "
                          "(gera_id('seq_receber_aplicado_id'), :r, 101, :x, :u, :v, :v, 0, 0, 0, 0, 0, 0, 0, "
                          "current_date, localtime)"),
           {P("r", idReceber), P("x", extrato), P("u", DM->getUserID()), P("v", aberto)});
    tx.commit();
    return {};
}

// ---- monthly batch -------------------------------------------------------------------------------------------

TRecusaFinanceiro GeraBoletosMensais(int idEmpresa, const QString &referencia, const QVector<TClienteLote> &clientes,
                                     bool gerarBoletos, const std::function<void(const QString &)> &aviso)
{
    // Calling an empty std::function throws, so progress is reported only when the caller passed a
    // callback.
    const auto avisa = [&aviso](const QString &t) {
        if (aviso)
            aviso(t);
    };
    RenovaConexaoAuxiliar();
    // Boleto_Bancario works on this connection inside the caller's transaction, so the batch must
    // use it too; on another one the boleto step could not see the uncommitted receivables.
    TDBConnection &c = *DM->unConnAux;
    // Whatever stops the run rolls back every receivable and boleto it wrote: no later commit of another window
    // on this connection can store half a batch.
    TDBTransaction tx(c);
    int boletos = 0;
    for (const TClienteLote &cl : clientes)
    {
        avisa(QStringLiteral("Verificando Clientes..."));
        // One client without a due day ends the whole batch: returning before the commit also
        // undoes the clients already done.
        if (cl.diaVencimento.isNull() || cl.diaVencimento.toString().trimmed().isEmpty())
            return {QStringLiteral("Cliente sem dia de vencimento. ")};
        // Day 5 with reference 03/2025 gives 5/03/2025. Day 31 with 02/2025 names no real date and
        // throws below, so callers must expect an exception as well as a returned refusal.
        const QString texto = cl.diaVencimento.toString().trimmed() + QLatin1Char('/') + referencia;
        const QDate vencimento = QDate::fromString(texto, QStringLiteral("d/MM/yyyy"));
        if (!vencimento.isValid())
            throw std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString());
        TLinhaReceber titulo;
        titulo.idEmpresa = idEmpresa;
        titulo.idPessoa = cl.idPessoa;
        titulo.idRegraContabil = 101;
        titulo.idTipoPagamento = kPagamentoCarteira;
        titulo.idPessoaEndereco = IdOuNulo(cl.idEndereco);
        titulo.numero = referencia;
        titulo.valor = DBValue(Centavos(cl.valor));
        titulo.vencimento = vencimento;
        titulo.seqParcela = 1;
        const int receber = InsereReceber(c, titulo);
        // When the client's data does not pass, the receivable just inserted stays in the batch
        // without a boleto.
        if (gerarBoletos && Validar_Dados_Pessoa_Boleto(0, receber))
        {
            Gerar_Boleto(0, receber);
            // Document 0 selects the single receivable. With every flag false the boleto is only
            // numbered: no remittance, e-mail, print or PDF.
            Boleto_Bancario(0, receber, false, false, false, false);
            // Counts boletos made against all clients, so with one of three clients skipped the
            // last message reads 2 de 3.
            avisa(QStringLiteral("Gerando boletos %1 de %2...").arg(++boletos).arg(clientes.size()));
        }
    }
    tx.commit();
    return {};
}

// Clients that are not blocked, for the user to mark. The left join keeps a client without an
// address, with a NULL id_endereco, and repeats one with several addresses, one row for each.
QString SqlClientesLote()
{
    return QStringLiteral(
        "SELECT FALSE AS marca, pes.id, pes.pes_cnpj AS cnpj, pe.id AS id_endereco, pes.pes_nome, pes.pes_fantasia, "
        "pes.pes_dia_vencimento, pes.pes_valor FROM pessoa pes LEFT JOIN pessoa_endereco pe ON pe.id_pessoa = pes.id "
        "WHERE pes.pes_bloqueado = FALSE ORDER BY pes.pes_nome, pes.id, pe.id");
}
