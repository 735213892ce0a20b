// uDocumentosVenda: cancellation of a conferred document and undo of a sale's conference.
#include "sales/uDocumentosVenda.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uTiposPagamento.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uRotinas.h"
#include "ledger/uGravacoesFinanceiro.h"
#include "core/unDM.h"
#include "core/data/DBQuery.h"
#include "products/uGravaDocumento.h"
#include "reports/ReportFormat.h"
#include "sales/uVenda.h"

#include <QDate>
#include <QMap>

namespace
{

// Holds the extra steps that Cancela runs, shared with the two functions that add and remove them.
// QMap iterates by ascending key, so the steps run in name order, not in the order they were
// registered: "a" runs before "b" even if "b" was registered first.
QMap<QString, TEtapaCancelamento> &EtapasCancelamento()
{
    // Being local to the function, the map is built on the first call, so a step registered during
    // static initialisation of another source file still finds a constructed map.
    static QMap<QString, TEtapaCancelamento> etapas;
    return etapas;
}

// Verifica and Cancela both refuse with this text. It holds UTF-8 bytes, so it has to be read with
// QString::fromUtf8; fromLatin1 would garble the accented letters.
const char *const kNaoConferido = "Documento não foi conferido, cancelamento não autorizado. ";

// The cashbox columns `c` and `b` that DescricaoCaixa reads, from its position on.
const char *const kColunasCaixa = "c.cai_numero, b.con_ban_agencia, b.con_ban_conta, b.con_ban_titular";

// " Nº: " + number + " - " + "/ CONTA: " + agency + " - " + account + " - " + holder, 150 characters at most, from
// the columns of kColunasCaixa in row `i`.
QString DescricaoCaixa(const TDBResult &r, int i)
{
    // A null column turns into an empty text, so the separators stay in place: number 7, no
    // agency, account 123 and holder ANA give " Nº: 7 - / CONTA:  - 123 - ANA".
    auto v = [&](const char *coluna) { return r.value(i, QString::fromLatin1(coluna)).toString(); };
    // The four texts go into one arg call, which substitutes them in a single pass. With chained
    // calls, a holder name containing "%1" would be taken for a placeholder.
    return QStringLiteral(" Nº: %1 - / CONTA: %2 - %3 - %4")
        .arg(v("cai_numero"), v("con_ban_agencia"), v("con_ban_conta"), v("con_ban_titular"))
        .left(150);
}

} // namespace

// The methods here that write open their transactions on this connection, while the checks that
// come before them read through DM->unConn. Call it before building the TDBTransaction, so that a
// lost connection is reopened first.
TDBConnection &ConexaoDocumentos()
{
    TDBConnection *c = DM->unConnAux;
    // The pointer was read before this test and is what gets returned, so the reopening has to
    // bring back the same connection object, not put another in its place.
    if (!c->connected())
        Reabre_Conexao_Auxliar();
    return *c;
}

// Adds a step that Cancela calls with its own connection and the document id, before the commit. A
// step should do its writes on that connection, so that they stand or fall with the cancellation;
// one that throws keeps the commit from being reached. Registering a name again replaces the
// earlier step, so it doesn't run twice.
void RegistraEtapaCancelamento(const QString &nome, TEtapaCancelamento etapa)
{
    EtapasCancelamento().insert(nome, std::move(etapa));
}

// Removing a name that isn't registered does nothing. Whoever registered a step that refers to an
// object must remove it before that object is destroyed, because the map keeps the callable for
// the life of the program.
void RemoveEtapaCancelamento(const QString &nome)
{
    EtapasCancelamento().remove(nome);
}

// Finds the open cashboxes on the bank account of the cashbox that conferred the document, newest
// first. If the document was conferred at cashbox 10 of account 3, since closed, and 12 and 15 are
// open on account 3, the result is 15, 12. A document with no conferring cashbox makes the inner
// select null, which matches nothing, and the list is empty.
QVector<TCaixaDestino> CaixasAbertasDaConta(int idDocumento)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT c.id, %1 FROM caixa c JOIN conta_banco b ON b.id = c.id_conta_banco WHERE "
                       "c.cai_fechamento_data_hora IS NULL AND c.id_conta_banco = (SELECT x.id_conta_banco FROM "
                       "documento d JOIN caixa x ON x.id = d.id_caixa_conferido WHERE d.id = :d) ORDER BY c.id DESC")
            .arg(QLatin1String(kColunasCaixa)),
        {P("d", idDocumento)});
    QVector<TCaixaDestino> caixas;
    for (int i = 0; i < r.rows.size(); ++i)
        caixas.push_back({r.value(i, QStringLiteral("id")).toInt(), DescricaoCaixa(r, i)});
    return caixas;
}

// ---- cancellation ----------------------------------------------------------------------------------------------

std::optional<QString> TCancelaDocumento::Verifica(int idCaixaDestino)
{
    // An empty result allows the cancellation and a text is the reason to show the user. This is a
    // plain read without a lock, made before the justification is asked for, which is why Cancela
    // reads the document's state again.
    TDBConnection *c = DM->unConn;
    const TDBResult d =
        c->exec(QStringLiteral("SELECT doc_conferido, doc_emissao_data_hora::date AS emissao, id_empresa, "
                               "doc_cancelado, id_operacao FROM documento WHERE id = :d"),
                {P("d", fDocumento)});
    if (d.rows.isEmpty())
        return QStringLiteral("Documento não encontrado.");
    // A document that is already cancelled, or that belongs to an operation other than the two
    // accepted here, gets the same answer as one that doesn't exist.
    const int operacao = d.value(0, QStringLiteral("id_operacao")).toInt();
    if (d.value(0, QStringLiteral("doc_cancelado")).toBool() ||
        (operacao != kOperacaoRomaneio && operacao != kOperacaoDevolucaoEntrada))
        return QStringLiteral("Documento não encontrado.");
    if (!d.value(0, QStringLiteral("doc_conferido")).toBool())
        return QString::fromUtf8(kNaoConferido);
    // The query casts the emission to a date, so the comparison below goes by calendar day and
    // ignores the hour. A document issued late yesterday and cancelled early today already needs
    // the retroactive permission.
    const QDate emissao = d.value(0, QStringLiteral("emissao")).toDate();
    const int empresa = d.value(0, QStringLiteral("id_empresa")).toInt();
    const QDate hoje = SERVIDOR_DATA();
    const int permissao = emissao == hoje ? PERM_VENDAS_DOCUMENTOS_CANCELAR
                                          : (emissao < hoje ? PERM_VENDAS_DOCUMENTOS_CANCELAR_RETROATIVO : 0);
    if (permissao > 0 && !PermissaoConcedida(permissao, empresa, false))
        return QStringLiteral("Você não possui permissão para cancelar o Documento");

    // The destination is looked up here but a missing one is refused further down: the card check
    // needs the destination's account, so it runs just when the cashbox was found.
    const QVector<TCaixaDestino> caixas = CaixasAbertasDaConta(fDocumento);
    const auto destino =
        std::find_if(caixas.begin(), caixas.end(), [&](const TCaixaDestino &x) { return x.id == idCaixaDestino; });
    // With this parameter on, the card check is skipped and settlements that were moved to another
    // account don't hold the cancellation back.
    if (!ParametroBool(PAR_FINANCEIRO_CANCELAMENTO_LIB_CANCELAMENTO_DE_CARTOES_EM_CONTAS_DIF_DA_BAIXA, 0) &&
        destino != caixas.end())
    {
        // A card settlement moved on by a transfer now sits in another account; reversing it into the
        // destination account would leave the account it went to with money it never lost.
        const TDBResult t =
            c->exec(QStringLiteral(
                        "SELECT p.seq_parcela, %1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela "
                        "= p.id JOIN receber_aplicado a ON a.id_receber = r.id JOIN extrato e ON e.id = a.id_extrato "
                        "JOIN extrato u ON u.id = busca_ultimo_extrato(e.id) JOIN caixa c ON c.id = u.id_caixa JOIN "
                        "conta_banco b ON b.id = c.id_conta_banco WHERE p.id_documento = :d AND e.id_tipo_pagamento "
                        "IN (:pg_cartao_credito, :pg_cartao_debito) AND c.id_conta_banco <> (SELECT id_conta_banco "
                        "FROM caixa WHERE id = :cx) ORDER "
                        "BY p.seq_parcela")
                        .arg(QLatin1String(kColunasCaixa)),
                    ComTiposPagamento({P("d", fDocumento), P("cx", idCaixaDestino)}));
        // Gathers one sentence per settlement found in another account, so the user sees them
        // together instead of one per attempt. If instalments 1 and 3 were moved, the text holds
        // two sentences, each started by a carriage return.
        QString texto;
        for (int i = 0; i < t.rows.size(); ++i)
            texto += QStringLiteral("\rA %1 parcela deste documento foi transferida para uma conta de destino "
                                    "diferente da que esta sendo realizado o cancelamento. Última transferência para "
                                    "caixa %2")
                         .arg(t.value(i, QStringLiteral("seq_parcela")).toString(), DescricaoCaixa(t, i));
        if (!texto.isEmpty())
            return texto;
    }
    // Reached with no card problem to report. The cashbox is refused if it isn't in the list,
    // whether because none was chosen, it is closed or it belongs to another account.
    if (destino == caixas.end())
        return QStringLiteral("Informe um caixa antes do cancelamento.");
    return std::nullopt;
}

// Returns the stock and the money of the document and runs the registered steps, all in one
// transaction. Call Verifica first: permission, operation and destination cashbox are checked
// there and not repeated here. Refusals come as EDatabaseError, not as a returned text, so the
// caller has to catch them.
void TCancelaDocumento::Cancela(const QString &justificativa, int idCaixaDestino)
{
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    // Verifica read the document before the justification was typed: another workstation may have cancelled it
    // or undone its conference since. Both are read again under the row's lock, so its stock and money go back
    // once, and only from a conferred sale.
    const TDBResult d =
        c.exec(QStringLiteral("SELECT doc_cancelado, doc_conferido FROM documento WHERE id = :d FOR UPDATE"),
               {P("d", fDocumento)});
    // No row is handled like a cancelled document, since in both cases there is nothing left to
    // give back.
    if (d.isEmpty() || d.boolean(0, QStringLiteral("doc_cancelado")))
        throw EDatabaseError(QStringLiteral("Documento já cancelado por outro usuário."));
    if (!d.boolean(0, QStringLiteral("doc_conferido")))
        throw EDatabaseError(QString::fromUtf8(kNaoConferido));
    // Stock and money are reversed by two database functions on the same transaction, so neither
    // can be stored without the other.
    c.exec(QStringLiteral("SELECT fn_can_estoque(:d, true, false, false)"), {P("d", fDocumento)});
    // A justification longer than kTamanhoJustificativa characters is cut to that length, not
    // refused.
    c.exec(QStringLiteral("SELECT fn_can_financeiro(:d, :m, false, :cx)"),
           {P("d", fDocumento), P("m", justificativa.left(kTamanhoJustificativa)), P("cx", idCaixaDestino)});
    // The steps run after stock and money were reversed and before the commit, so through this
    // connection they already see the effects of both calls.
    for (const TEtapaCancelamento &etapa : EtapasCancelamento())
        etapa(c, fDocumento);
    // Nothing above is kept unless this line is reached, and the row lock taken at the start is
    // held until here.
    t.commit();
}

// ---- undo of a conference --------------------------------------------------------------------------------------

std::optional<QString> TCancelamentoConferencia::Desfaz(int idCaixa)
{
    // An empty result means the conference was undone and a text means it was refused. Refusals
    // after this one return without a commit, so they leave the data as it was.
    if (idCaixa <= 0)
        return QStringLiteral("Informe um caixa.");
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    // The sale row is locked first, so a conference or cancellation on another workstation waits for this one.
    const TDBResult d =
        c.exec(QStringLiteral(
                   "SELECT d.doc_conferido, x.cai_fechamento_data_hora IS NULL AS caixa_aberto, x.id_conta_banco FROM "
                   "documento d LEFT JOIN caixa x ON x.id = d.id_caixa_conferido WHERE d.id = :d FOR UPDATE "
                   "OF d"),
               {P("d", fDocumento)});
    // The lock names just d because PostgreSQL refuses FOR UPDATE on the optional side of a LEFT
    // JOIN. After waiting for another workstation, the sale may turn out to be no longer
    // conferred, and it is refused here.
    if (d.rows.isEmpty() || !d.value(0, QStringLiteral("doc_conferido")).toBool())
        return QStringLiteral("Conferência já cancelado, selecione um novo documento");
    // Once the cashbox that took the sale's money is closed its totals are final: an undo would change them.
    if (!d.value(0, QStringLiteral("caixa_aberto")).toBool())
        return QStringLiteral("O caixa que conferiu esta venda já foi fechado, cancelamento de conferência não "
                              "autorizado.");
    // The chosen cashbox must be open and on the same bank account as the one that conferred the
    // sale. For a sale conferred on account 3, an open cashbox of account 4 is refused.
    const TDBResult cx = c.exec(QStringLiteral("SELECT 1 FROM caixa WHERE id = :c AND cai_fechamento_data_hora IS NULL "
                                               "AND id_conta_banco = :b"),
                                {P("c", idCaixa), P("b", d.value(0, QStringLiteral("id_conta_banco")))});
    // This also stops a sale with no conferring cashbox: the LEFT JOIN gives it a null closing
    // time, which passes as open above, but its null account matches no cashbox here.
    if (cx.rows.isEmpty())
        return QStringLiteral("Informe um caixa.");
    // A settlement of one of its instalments in flight holds that title: the undo waits for it on the titles'
    // locks, taken under the sale's, and the reads below see what it settled.
    c.exec(QStringLiteral("SELECT r.id FROM receber r JOIN documento_parcela p ON p.id = r.id_documento_parcela "
                          "WHERE p.id_documento = :d ORDER BY r.id FOR UPDATE OF r"),
           {P("d", fDocumento)});
    // A ledger entry with a following entry has had its money passed on. One such entry on one
    // instalment is enough to refuse the undo of the whole sale.
    const TDBResult transferido =
        c.exec(QStringLiteral("SELECT 1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id JOIN "
                              "receber_aplicado a ON a.id_receber = r.id JOIN extrato e ON e.id = a.id_extrato WHERE "
                              "p.id_documento = :d AND e.id_extrato_seguinte IS NOT NULL LIMIT 1"),
               {P("d", fDocumento)});
    if (!transferido.rows.isEmpty())
        return QStringLiteral("Lançamento financeiro transferido, cancelamento de conferência não autorizada.");
    // The payment type is taken from the receivable, not from the way it was later paid. A
    // settlement that has an exclusion date doesn't count, so once it has been excluded the undo
    // is allowed again.
    const TDBResult carteira = c.exec(
        QStringLiteral("SELECT 1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id JOIN "
                       "receber_aplicado a ON a.id_receber = r.id WHERE p.id_documento = :d AND r.id_tipo_pagamento "
                       "= :carteira AND a.rec_apl_data_exclusao IS NULL LIMIT 1"),
        {P("d", fDocumento), P("carteira", kPagamentoCarteira)});
    if (!carteira.rows.isEmpty())
        return QStringLiteral("Este documento foi lançado como carteira e baixado pela tela de quitação. O "
                              "cancelamento de conferência não é permitida nestes casos.");
    // Pairs each instalment with its lowest receivable that isn't excluded. With receivables 20
    // (excluded), 31 and 32, the instalment gets 31; with none left, min gives null and the loop
    // below gives up.
    const TDBResult parcelas =
        c.exec(QStringLiteral(
                   "SELECT p.id, (SELECT min(r.id) FROM receber r WHERE r.id_documento_parcela = p.id AND "
                   "r.rec_exclusao IS NULL) AS id_receber FROM documento_parcela p WHERE p.id_documento = :d ORDER BY "
                   "p.seq_parcela, p.id"),
               {P("d", fDocumento)});
    for (int i = 0; i < parcelas.rows.size(); ++i)
    {
        const QVariant receber = parcelas.value(i, QStringLiteral("id_receber"));
        if (receber.isNull())
        {
            // Earlier passes of the loop may have reversed some instalments already. If the third
            // of three has no receivable, the work done for the first two is undone here, so the
            // sale is never left half reversed.
            t.rollback();
            return QStringLiteral("Conferência já cancelado, selecione um novo documento");
        }
        // Reverses one receivable into the chosen cashbox, in the instalments' order and still
        // uncommitted.
        c.exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:r, :c, false)"),
               {P("r", receber), P("c", idCaixa)});
    }
    // Comes after the money of the instalments and in the same transaction. A sale without
    // instalments skips the loop and has its conference undone here all the same.
    DesfazConferenciaDocumento(c, fDocumento);
    t.commit();
    return std::nullopt;
}

// ---- conference ------------------------------------------------------------------------------------------------

namespace
{

// Due date, then the order the rows came in: the grid's order, numbered 1, 2, ...
void Renumera(QVector<TParcelaConferencia> &parcelas)
{
    // The sort has to be stable: rows due on days 10, 5 and 10 become the second, the first, then
    // the third, and the two rows of day 10 keep their order. A plain sort could swap them each
    // time the grid is renumbered.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const TParcelaConferencia &a, const TParcelaConferencia &b) {
        return a.par_vencimento < b.par_vencimento;
    });
    // Overwrites whatever numbers the rows had, so that no gap or duplicate is left after a row is
    // added or removed.
    for (int i = 0; i < parcelas.size(); ++i)
        parcelas[i].seq_parcela = i + 1;
}

// Adds up the rows of one payment type, or of all types when tipo is 0. An empty list gives zero.
// The sum isn't rounded; callers that compare it or store it round it themselves.
Currency Soma(const QVector<TParcelaConferencia> &parcelas, int tipo = 0)
{
    Currency s;
    for (const TParcelaConferencia &p : parcelas)
        if (tipo == 0 || p.id_tipo_pagamento == tipo)
            s += p.par_valor;
    return s;
}

} // namespace

// Lists the open cashboxes where the current user may confer sales of a company. The user is
// matched by the database login, so the result depends on who opened the connection. Cashboxes of
// the user's default account come ahead of the others, since true sorts before false in descending
// order. ConfirmaConferencia accepts just the cashboxes of this list, so a change to the filter
// changes both what is offered and what is accepted.
QVector<TCaixaDestino> CaixasConferencia(int idEmpresa)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT c.id, %1 FROM caixa c JOIN conta_banco b ON b.id = c.id_conta_banco JOIN "
                       "usuario_conta_banco ub ON ub.id_conta_banco = b.id JOIN usuario u ON u.id = ub.id_usuario "
                       "WHERE u.usr_login = current_user AND c.cai_fechamento_data_hora IS NULL AND b.id_empresa = :e "
                       "AND b.con_ban_confere_venda ORDER BY ub.usu_con_ban_padrao DESC, c.id DESC")
            .arg(QLatin1String(kColunasCaixa)),
        {P("e", idEmpresa)});
    QVector<TCaixaDestino> caixas;
    for (int i = 0; i < r.rows.size(); ++i)
        caixas.push_back({r.value(i, QStringLiteral("id")).toInt(), DescricaoCaixa(r, i)});
    return caixas;
}

// Loads the stored instalments in the order of the grid. The cheque is joined optionally, so
// instalments paid in other ways are listed too, with their cheque fields empty or zero.
QVector<TParcelaConferencia> TConferenciaVenda::Parcelas()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT p.id, p.seq_parcela, p.id_tipo_pagamento, t.tip_pag_descricao, p.doc_par_valor::text AS valor, "
            "p.doc_par_vencimento, p.id_cheque, ch.che_numero, ch.che_banco, ch.che_agencia, ch.che_conta, "
            "ch.che_titular, p.doc_par_cartao_comprovante FROM documento_parcela p JOIN tipo_pagamento t "
            "ON t.id = p.id_tipo_pagamento LEFT JOIN cheque ch ON ch.id = p.id_cheque WHERE "
            "p.id_documento = :d ORDER BY p.doc_par_vencimento, p.seq_parcela, p.id"),
        {P("d", fDocumento)});
    QVector<TParcelaConferencia> parcelas;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TParcelaConferencia p;
        p.id_parcela = r.value(i, QStringLiteral("id")).toInt();
        p.seq_parcela = r.value(i, QStringLiteral("seq_parcela")).toInt();
        p.id_tipo_pagamento = r.value(i, QStringLiteral("id_tipo_pagamento")).toInt();
        p.tipo_parcela = r.value(i, QStringLiteral("tip_pag_descricao")).toString();
        // The amount is selected as text and parsed from it, so it doesn't pass through a
        // floating-point number and 0.10 stays exactly 0.10.
        p.par_valor = Currency::fromText(r.value(i, QStringLiteral("valor")).toString().toStdString());
        p.par_vencimento = r.value(i, QStringLiteral("doc_par_vencimento")).toDate();
        // A null cheque reads as 0, which gravaParcelas takes as the sign that the cheque has yet
        // to be created.
        p.id_cheque = r.value(i, QStringLiteral("id_cheque")).toInt();
        p.che_numero = r.value(i, QStringLiteral("che_numero")).toInt();
        p.che_banco = r.value(i, QStringLiteral("che_banco")).toString();
        p.che_agencia = r.value(i, QStringLiteral("che_agencia")).toString();
        p.che_conta = r.value(i, QStringLiteral("che_conta")).toString();
        p.che_titular = r.value(i, QStringLiteral("che_titular")).toString();
        p.cartao_comprovante = r.value(i, QStringLiteral("doc_par_cartao_comprovante")).isNull()
                                   ? QString()
                                   : r.value(i, QStringLiteral("doc_par_cartao_comprovante")).toString();
        parcelas.push_back(p);
    }
    return parcelas;
}

// Adds a cash row, due today, for what the other rows leave uncovered. It changes just the list in
// memory; the row reaches the database with SalvaParcelas.
void TConferenciaVenda::Adiciona(QVector<TParcelaConferencia> &parcelas)
{
    const TDBResult d = DM->unConn->exec(QStringLiteral("SELECT doc_total::text AS total FROM documento WHERE id = :d"),
                                         {P("d", fDocumento)});
    const Currency total = d.rows.isEmpty()
                               ? Currency()
                               : Currency::fromText(d.value(0, QStringLiteral("total")).toString().toStdString());
    TParcelaConferencia p;
    p.id_tipo_pagamento = kPagamentoDinheiro;
    p.tipo_parcela = QStringLiteral("DINHEIRO");
    // For a total of 100.00 and rows of 30.00 and 45.50 the new row gets 24.50. If the rows
    // already add up to 120.00 it gets -20.00, which VerificaParcelas refuses as negative.
    p.par_valor = (total - Soma(parcelas)).round(2);
    p.par_vencimento = SERVIDOR_DATA();
    parcelas.push_back(p);
    // The new row may move: due today, it goes ahead of instalments with later dates, so the
    // caller can't assume that it is the last one.
    Renumera(parcelas);
}

// Tells whether a stored instalment may be deleted; an empty result allows it. Rows not yet saved
// have no id to look up, so Exclui doesn't ask for them.
std::optional<QString> TConferenciaVenda::VerificaExclusao(int idParcela)
{
    // A receivable of an earlier conference, even excluded, keeps its installment.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT 1 FROM receber WHERE id_documento_parcela = :p LIMIT 1"), {P("p", idParcela)});
    if (!r.rows.isEmpty())
        return QStringLiteral("Documento conferido anteriormente, exclusão de parcelas não permitida!\rUma solução "
                              "seria utilizar valor 0(zero) em DINHEIRO.");
    return std::nullopt;
}

// Removes a row from the list and, if it was stored, from the database at once, without waiting
// for SalvaParcelas. On refusal both stay as they were.
std::optional<QString> TConferenciaVenda::Exclui(QVector<TParcelaConferencia> &parcelas, int linha)
{
    // The assertion disappears in builds without Qt's debug checks, so the caller has to pass the
    // index of an existing row.
    Q_ASSERT(linha >= 0 && linha < parcelas.size());
    const int id = parcelas[linha].id_parcela;
    if (id > 0)
    {
        if (auto r = VerificaExclusao(id))
            return r;
        TDBConnection &c = ConexaoDocumentos();
        TDBTransaction t(c);
        ExcluiParcela(c, id);
        t.commit();
    }
    // The list is changed after the commit. If the deletion throws, the row is still in the list,
    // as it is in the database.
    parcelas.removeAt(linha);
    // Renumbers the list in memory; the new numbers are handed to the database when the
    // instalments are next saved.
    Renumera(parcelas);
    return std::nullopt;
}

// Checks the list against the sale before anything is written. It takes no lock, so the test for
// an earlier conference is repeated by travaNaoConferido inside the transactions.
std::optional<QString> TConferenciaVenda::VerificaParcelas(const QVector<TParcelaConferencia> &parcelas)
{
    const TDBResult d =
        DM->unConn->exec(QStringLiteral("SELECT doc_conferido, doc_total::text AS total FROM documento WHERE id = :d"),
                         {P("d", fDocumento)});
    if (d.rows.isEmpty())
        return QStringLiteral("Nenhum documento selecionado!");
    if (d.value(0, QStringLiteral("doc_conferido")).toBool())
        return QStringLiteral("Documento já existe uma conferência efetuada!");
    // Both sides are rounded to cents before they are compared, so a difference below the cent in
    // a row can't cause a refusal that shows no visible difference.
    const Currency total = Currency::fromText(d.value(0, QStringLiteral("total")).toString().toStdString()).round(2);
    const Currency soma = Soma(parcelas).round(2);
    // The difference shown is the rows minus the document: with a total of 100.00 and rows of
    // 99.90 it is negative by 0.10, meaning the rows fall short.
    if (soma != total)
        return QStringLiteral("O total das parcelas são diferentes do do documento, verificar diferença (R$%1)")
            .arg(ReportFormat::FloatToStr((soma - total).toDouble()));
    // Only cash, on account, card and cheque rows become receivables; a conference that counted any other row
    // in its sum would post less than the sale's total.
    for (const TParcelaConferencia &p : parcelas)
    {
        const int t = p.id_tipo_pagamento;
        if (!PagamentoDeBalcao(t))
            return QStringLiteral("A parcela %1 (%2) não pode ser conferida: tipo de pagamento não aceito na "
                                  "conferência.")
                .arg(p.seq_parcela)
                .arg(p.tipo_parcela.isEmpty() ? QString::number(t) : p.tipo_parcela);
        // The sum alone wouldn't catch this, as 120.00 and -20.00 add up to 100.00. Zero is
        // accepted, which is what the advice given by VerificaExclusao relies on.
        if (p.par_valor < Currency())
            return QStringLiteral("A parcela %1 (%2) não pode ser conferida: valor negativo.")
                .arg(p.seq_parcela)
                .arg(p.tipo_parcela);
    }
    return std::nullopt;
}

// Call it inside an open transaction on the same connection, because the lock lasts until that
// transaction ends. SalvaParcelas and ConfirmaConferencia each use a transaction of their own, so
// each has to take the lock again.
std::optional<QString> TConferenciaVenda::travaNaoConferido(TDBConnection &c)
{
    // Conferred at another workstation since the first read: the row lock makes the second one wait and refuse.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT doc_conferido FROM documento WHERE id = :d FOR UPDATE"), {P("d", fDocumento)});
    if (r.rows.isEmpty() || r.value(0, QStringLiteral("doc_conferido")).toBool())
        return QStringLiteral("Documento já existe uma conferência efetuada!");
    return std::nullopt;
}

// Stores the list in one transaction, under the lock of the sale. The list isn't const because ids
// of newly created instalments and cheques are written back into it, so that saving it again
// alters those records instead of adding more.
std::optional<QString> TConferenciaVenda::SalvaParcelas(QVector<TParcelaConferencia> &parcelas)
{
    // The cheque data is checked before the transaction starts, and just if the current company's
    // parameter asks for it. Blanks count as empty, and a cheque number of 0 is refused as not
    // filled in.
    if (ParametroBool(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, DM->getEmpresa()))
        for (const TParcelaConferencia &p : parcelas)
            if (p.id_tipo_pagamento == kPagamentoCheque &&
                (p.che_banco.trimmed().isEmpty() || p.che_agencia.trimmed().isEmpty() || p.che_numero < 1 ||
                 p.che_conta.trimmed().isEmpty()))
                return QStringLiteral("Informações do CHEQUE inválidas, favor corrigir antes de continuar!");
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    if (auto r = travaNaoConferido(c))
        return r;
    gravaParcelas(c, parcelas);
    t.commit();
    return std::nullopt;
}

// Decides whether the customer may buy on account. It looks at the rows of payment type 2, the one
// the message below calls CARTERIA; a sale without an amount of that type passes with no query
// made.
std::optional<QString> TConferenciaVenda::verificaCliente(const QVector<TParcelaConferencia> &parcelas)
{
    const Currency carteira = Soma(parcelas, 2);
    if (carteira <= Currency())
        return std::nullopt;
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT e.id_pessoa FROM documento d JOIN pessoa_endereco e ON "
                                                        "e.id = d.id_pessoa_endereco WHERE d.id = :d"),
                                         {P("d", fDocumento)});
    const int pessoa = r.rows.isEmpty() ? 0 : r.value(0, QStringLiteral("id_pessoa")).toInt();
    // The person with id 1 is the one the message calls CONSUMIDOR. This block has its own
    // parameter and applies even when the credit limit isn't controlled.
    if (ParametroBool(PAR_VENDAS_VENDA_RAPIDA_BLOQUEAR_VENDA_A_PRAZO_PARA_CLIENTE_CONSUMIDOR, 0) && pessoa == 1)
        return QStringLiteral("Condição de pagamento \"CARTERIA\" não é válida para o tipo de cliente "
                              "\"CONSUMIDOR\".");
    if (!ParametroBool(PAR_VENDAS_VENDA_RAPIDA_CONTROLA_VENDA_POR_LIMITE_DA_PESSOA, 0))
        return std::nullopt;
    // The open balance is the customer's receivables that aren't excluded, less the capital paid
    // and the capital discounts applied to them: 500.00 receivable with 150.00 paid and 10.00
    // discounted leaves 340.00. COALESCE turns empty sums into zero, so a customer with no history
    // has a balance of 0 and not null.
    const TDBResult l = DM->unConn->exec(
        QStringLiteral(
            "SELECT l.pes_lim_valor_limite::text AS limite, l.pes_lim_vencimento, (SELECT COALESCE(sum(r.rec_valor), "
            "0) - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + "
            "COALESCE(a.rec_apl_valor_desconto_cap, 0)) FROM receber_aplicado a JOIN receber x ON x.id = "
            "a.id_receber WHERE x.id_pessoa = :p AND x.rec_exclusao IS NULL), 0) FROM receber r WHERE "
            "r.id_pessoa = :p AND r.rec_exclusao IS NULL)::text AS aberto FROM pessoa_limite l WHERE l.id_pessoa = :p "
            "AND l.pes_lim_ativo LIMIT 1"),
        {P("p", pessoa)});
    // A limit without an expiry date doesn't expire, and one that expires today still holds for
    // today. A customer with no active limit is refused, not treated as unlimited.
    const QVariant vencimento = l.rows.isEmpty() ? QVariant() : l.value(0, QStringLiteral("pes_lim_vencimento"));
    if (l.rows.isEmpty() || (!vencimento.isNull() && vencimento.toDate() < SERVIDOR_DATA()))
        return QStringLiteral("Não há limite ativo para esse cliente. Por favor insira um limite para esse cliente no "
                              "cadastro de pessoas!");
    const Currency limite = Currency::fromText(l.value(0, QStringLiteral("limite")).toString().toStdString());
    const Currency aberto = Currency::fromText(l.value(0, QStringLiteral("aberto")).toString().toStdString());
    // With 340.00 open, 200.00 in this sale and a limit of 500.00, the sale is refused and the
    // message shows 40.00. Reaching the limit exactly is allowed.
    if (aberto + carteira > limite)
        return QStringLiteral("Este cliente não possui limite disponível para essa compra!\r Valor ultrapassado do "
                              "limite: %1 reais.")
            .arg(TextoValor(aberto + carteira - limite));
    return std::nullopt;
}

// Posts the conference of a sale whose instalments are already stored. The list given here serves
// just the customer check: ConfereDocumento receives the document and the cashbox but not the
// list, so changes not yet saved with SalvaParcelas wouldn't reach it.
std::optional<QString> TConferenciaVenda::ConfirmaConferencia(const QVector<TParcelaConferencia> &parcelas, int idCaixa)
{
    const int empresa =
        DM->unConn->exec(QStringLiteral("SELECT id_empresa FROM documento WHERE id = :d"), {P("d", fDocumento)})
            .integer(0, QStringLiteral("id_empresa"));
    if (!PermissaoConcedida(PERM_VENDAS_CONFERENCIA_CONFERIR, empresa, false))
        return QStringLiteral("Usuário sem permissão para esta ação.");
    // The list is read again at this point because the cashbox may have been closed since the user
    // picked it.
    const QVector<TCaixaDestino> caixas = CaixasConferencia(empresa);
    if (idCaixa <= 0 ||
        std::none_of(caixas.begin(), caixas.end(), [&](const TCaixaDestino &c) { return c.id == idCaixa; }))
        return QStringLiteral("É obrigatório informar um caixa para a conferêcia.");
    if (auto r = verificaCliente(parcelas))
        return r;

    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    // The lock of SalvaParcelas ended with its commit, so another workstation may have conferred
    // the sale in between; this second test refuses it before anything is posted twice.
    if (auto r = travaNaoConferido(c))
        return r;
    ConfereDocumento(c, fDocumento, idCaixa);
    t.commit();
    return std::nullopt;
}

// Runs the three stages in the order they depend on: check the rows, store them, post the
// conference. Storing and posting are separate transactions, so if the last stage refuses, for
// instance over the credit limit, the edited instalments stay stored and the sale stays
// unconferred.
std::optional<QString> TConferenciaVenda::Confere(QVector<TParcelaConferencia> &parcelas, int idCaixa)
{
    if (auto r = VerificaParcelas(parcelas))
        return r;
    if (auto r = SalvaParcelas(parcelas))
        return r;
    return ConfirmaConferencia(parcelas, idCaixa);
}

// Writes the list within the caller's transaction and doesn't commit. Rows that have an id are
// altered and the others inserted.
void TConferenciaVenda::gravaParcelas(TDBConnection &c, QVector<TParcelaConferencia> &parcelas)
{
    // Reads the receipt of the sale's first stored instalment, so that rows added now go under the
    // same one. It is read before the loop, while the stored rows are still those from before this
    // save.
    const TDBResult d =
        c.exec(QStringLiteral("SELECT id_pessoa_endereco, (SELECT p.id_recibo FROM documento_parcela p "
                              "WHERE p.id_documento = d.id ORDER BY p.seq_parcela, p.id LIMIT 1) AS id_recibo FROM "
                              "documento d WHERE d.id = :d"),
               {P("d", fDocumento)});
    const int endereco = d.value(0, QStringLiteral("id_pessoa_endereco")).toInt();
    const QVariant recibo = IdOuNulo(d.value(0, QStringLiteral("id_recibo")).toInt());
    for (int i = 0; i < parcelas.size(); ++i)
    {
        TParcelaConferencia &p = parcelas[i];
        // A number given by Renumera is kept; just a row without one takes its position in the
        // list.
        if (p.seq_parcela <= 0)
            p.seq_parcela = i + 1;
        // Both are declared per row and stay null unless the payment type fills one of them, so a
        // row changed from cheque to cash no longer carries the cheque's id into its record.
        QVariant cartao, cheque;
        if (p.id_tipo_pagamento == kPagamentoCartaoCredito || p.id_tipo_pagamento == kPagamentoCartaoDebito)
            cartao = GravaCartaoRecebido(c, p.cartao_comprovante, QString(QLatin1String("")),
                                         p.cartao_vencimento.isValid() ? QVariant(p.cartao_vencimento) : QVariant());
        else if (p.id_tipo_pagamento == kPagamentoCheque)
        {
            TChequeRecebido ch;
            ch.valor = DBValue(p.par_valor.round(2));
            ch.vencimento = p.par_vencimento;
            ch.numero = QString::number(p.che_numero);
            ch.agencia = p.che_agencia;
            ch.banco = p.che_banco;
            ch.conta = p.che_conta;
            ch.titular = p.che_titular;
            // A cheque that already has a record is corrected under the same id. The customer's
            // address and the mark of issue today are set just for a new one, so a correction
            // doesn't supply them.
            if (p.id_cheque > 0)
                CorrigeChequeRecebido(c, p.id_cheque, ch);
            else
            {
                ch.idPessoaEndereco = endereco;
                ch.emitidoHoje = true;
                // Keeps the new id in the row, so the next save corrects this cheque instead of
                // creating a second one.
                p.id_cheque = GravaChequeRecebido(c, ch);
            }
            cheque = p.id_cheque;
        }
        TRegParcela r;
        r.id_tipo_pagamento = p.id_tipo_pagamento;
        r.doc_par_valor = p.par_valor.round(2);
        r.doc_par_vencimento = p.par_vencimento;
        r.seq_parcela = p.seq_parcela;
        r.id_cartao = cartao;
        r.id_cheque = cheque;
        // An altered instalment is given payment type, amount, due date, number, card and cheque.
        // Document, receipt and instalment type are set at insertion alone, since an edit doesn't
        // move a row to another sale.
        if (p.id_parcela > 0)
        {
            r.id = p.id_parcela;
            AlteraParcela(c, r);
        }
        else
        {
            r.id_documento = fDocumento;
            r.id_recibo = recibo;
            r.id_ti_tipo_parcela = TI_TIPO_PARCELA_DOCUMENTO;
            p.id_parcela = int(GravaRegistro(c, r));
        }
    }
}

// ---- the lists of the windows -------------------------------------------------------------------------------

std::optional<std::pair<int, QString>> EmpresaPadraoUsuario(int idUsuario)
{
    // A user with no company marked as default gives an empty result, which the caller has to
    // handle.
    const TDBResult e = DM->unConn->exec(
        QStringLiteral("SELECT e.id, e.emp_nome FROM usuario_empresa ue JOIN empresa e ON e.id = ue.id_empresa WHERE "
                       "ue.id_usuario = :u AND ue.usu_emp_padrao LIMIT 1"),
        {P("u", idUsuario)});
    if (e.rows.isEmpty())
        return std::nullopt;
    return std::make_pair(e.integer(0, QStringLiteral("id")), e.text(0, QStringLiteral("emp_nome")));
}

// Opens the list of documents offered for cancellation. Address 0 and an empty number switch those
// filters off. Documents not yet conferred are listed as well; it is Verifica that refuses them
// when one is chosen.
void AbreDocumentosCancelaveis(TDBQuery &q, const TFiltroCancelamento &f)
{
    q.setSQL(QStringLiteral(
        "SELECT d.*, e.emp_nome, p.pes_nome FROM documento d JOIN empresa e ON e.id = d.id_empresa JOIN "
        "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa WHERE NOT "
        "d.doc_cancelado AND d.doc_emissao_data_hora BETWEEN :ini AND :fim AND d.id_empresa = :emp AND (:end = 0 OR "
        "d.id_pessoa_endereco = :end) AND (:num = '' OR d.doc_numero::text = :num) AND d.id_operacao IN "
        "(:romaneio, :devolucao_entrada) ORDER BY d.doc_numero"));
    q.setParam(QStringLiteral("romaneio"), kOperacaoRomaneio);
    q.setParam(QStringLiteral("devolucao_entrada"), kOperacaoDevolucaoEntrada);
    // The column holds date and time, so the two days are widened from midnight to 23:59:59.
    // Without that, a search from one day to the same day would find just what was issued at
    // midnight.
    q.setParam(QStringLiteral("ini"), QDateTime(f.inicio, QTime(0, 0, 0)));
    q.setParam(QStringLiteral("fim"), QDateTime(f.fim, QTime(23, 59, 59)));
    q.setParam(QStringLiteral("emp"), f.idEmpresa);
    q.setParam(QStringLiteral("end"), f.idEndereco);
    // The number is compared as a whole text: "123" finds document 123 but not 1234.
    q.setParam(QStringLiteral("num"), f.numero.trimmed());
    q.open();
}

// The location comes from the stock movements that aren't cancelled. The optional joins keep items
// without a movement in the list, with no location; an item with two live movements shows up as
// two rows, one for each.
void AbreItensDocumento(TDBQuery &q, int idDocumento)
{
    q.setSQL(QStringLiteral(
        "SELECT dp.*, pr.pro_codigo, pr.pro_descricao, u.uni_sigla, lp.loc_pro_nome_local FROM documento_produto dp "
        "JOIN produto pr ON pr.id = dp.id_produto JOIN unidade_medida u ON u.id = pr.id_unidade_medida LEFT JOIN "
        "produto_movimento m ON m.id_documento_produto = dp.id AND NOT m.pro_mov_cancelado LEFT JOIN local_produto lp "
        "ON lp.id = m.id_local_produto WHERE dp.id_documento = :d ORDER BY dp.doc_pro_order, dp.id"));
    q.setParam(QStringLiteral("d"), idDocumento);
    q.open();
}

void AbreParcelasDocumento(TDBQuery &q, int idDocumento)
{
    q.setSQL(QStringLiteral("SELECT p.*, t.tip_pag_descricao FROM documento_parcela p JOIN tipo_pagamento t "
                            "ON t.id = p.id_tipo_pagamento WHERE p.id_documento = :d ORDER BY p.seq_parcela"));
    q.setParam(QStringLiteral("d"), idDocumento);
    q.open();
}

// With doDia set, the list is limited to today's sales and the two dates are ignored. Otherwise
// each date limits its own side, so giving just the first lists everything from that day on.
void AbreVendasConferidas(TDBQuery &q, const TFiltroConferidas &f)
{
    // Only sales whose conferring cashbox is still open: an undo is refused for the others anyway.
    q.setSQL(QStringLiteral(
        "SELECT d.id AS documento, d.id, d.doc_numero, COALESCE(NULLIF(d.doc_nome_comprador, ''), "
        "p.pes_nome) AS pes_nome, d.doc_total, 'Nº: ' || c.cai_numero || ' CONTA: ' || "
        "COALESCE(b.con_ban_agencia, '') || COALESCE(b.con_ban_conta, '') || COALESCE(b.con_ban_titular, "
        "'') AS caixa, d.doc_emissao_data_hora::time AS hora_venda FROM documento d LEFT JOIN "
        "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
        "JOIN caixa c ON c.id = d.id_caixa_conferido LEFT JOIN conta_banco b ON b.id = c.id_conta_banco "
        "WHERE d.doc_conferido AND NOT d.doc_cancelado AND d.id_operacao = :romaneio AND "
        "c.cai_fechamento_data_hora IS NULL AND (CASE WHEN :doDia THEN d.doc_emissao_data_hora::date = "
        "CURRENT_DATE ELSE (NOT :usaIni OR d.doc_emissao_data_hora::date >= :ini) AND (NOT :usaFim OR "
        "d.doc_emissao_data_hora::date <= :fim) END) ORDER BY d.id"));
    q.setParam(QStringLiteral("romaneio"), kOperacaoRomaneio);
    q.setParam(QStringLiteral("doDia"), f.doDia);
    // Each optional date goes as a flag and a value. When the flag is false the condition holds
    // whatever the value is, so the current date sent in its place merely fills the parameter.
    q.setParam(QStringLiteral("usaIni"), f.desde.has_value());
    q.setParam(QStringLiteral("ini"), f.desde.value_or(QDate::currentDate()));
    q.setParam(QStringLiteral("usaFim"), f.ate.has_value());
    q.setParam(QStringLiteral("fim"), f.ate.value_or(QDate::currentDate()));
    q.open();
}

// Gives one row per receivable that isn't excluded, so an instalment without one doesn't appear.
// The payment type shown is the receivable's own, which need not be the instalment's.
void AbreReceberDaVenda(TDBQuery &q, int idDocumento)
{
    q.setSQL(QStringLiteral(
        "SELECT d.doc_numero, p.seq_parcela, t.tip_pag_descricao, r.rec_valor FROM documento_parcela p JOIN documento "
        "d ON d.id = p.id_documento JOIN receber r ON r.id_documento_parcela = p.id AND r.rec_exclusao IS NULL JOIN "
        "tipo_pagamento t ON t.id = r.id_tipo_pagamento WHERE p.id_documento = :d ORDER BY p.seq_parcela"));
    q.setParam(QStringLiteral("d"), idDocumento);
    q.open();
}

// Opens the sales waiting for conference. The seller comes from the attendance record tied to the
// document as a whole, not to one of its items; this join is mandatory, so a sale without such a
// record isn't listed.
void AbreVendasAConferir(TDBQuery &q, const TFiltroAConferir &f)
{
    q.setSQL(QStringLiteral(
        "SELECT d.id, d.id_empresa, d.doc_numero, d.doc_emissao_data_hora, d.doc_total, d.doc_conferido, "
        "d.id_caixa_conferido, e.emp_fantasia, COALESCE(NULLIF(d.doc_nome_comprador, ''), p.pes_nome) AS pes_nome, "
        "p.id AS id_pessoa, d.id_pessoa_endereco, v.pes_nome AS vendedor, d.doc_cancelado AS cancelado FROM documento "
        "d "
        "JOIN empresa e ON e.id = d.id_empresa JOIN documento_atendimento a ON a.id_documento = d.id AND "
        "a.id_documento_produto IS NULL JOIN pessoa v ON v.id = a.id_pessoa_atendimento JOIN pessoa_endereco pe ON "
        "pe.id = d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa WHERE d.id_operacao = :romaneio AND NOT "
        "d.doc_conferido AND NOT d.doc_cancelado AND (NOT :usaData OR d.doc_emissao_data_hora::date = :data) AND (:num "
        "= 0 OR d.doc_numero = :num) AND (:pessoa = 0 OR p.id = :pessoa) AND (:vendedor = 0 OR v.id = :vendedor) ORDER "
        "BY "
        "d.id"));
    q.setParam(QStringLiteral("romaneio"), kOperacaoRomaneio);
    q.setParam(QStringLiteral("usaData"), f.data.has_value());
    q.setParam(QStringLiteral("data"), f.data.value_or(QDate::currentDate()));
    // For the number, the person and the seller, 0 means no filter; the date uses a flag instead,
    // as in AbreVendasConferidas.
    q.setParam(QStringLiteral("num"), f.numero);
    q.setParam(QStringLiteral("pessoa"), f.idPessoa);
    q.setParam(QStringLiteral("vendedor"), f.idVendedor);
    q.open();
}

QVector<std::pair<int, QString>> TiposPagamentoConferencia()
{
    // Lists the payment types without filtering them, including those a conference doesn't take; a
    // row of such a type is refused later by VerificaParcelas.
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT id, tip_pag_descricao FROM tipo_pagamento ORDER BY id"));
    QVector<std::pair<int, QString>> tipos;
    for (int i = 0; i < r.rows.size(); ++i)
        tipos.push_back({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("tip_pag_descricao"))});
    return tipos;
}
