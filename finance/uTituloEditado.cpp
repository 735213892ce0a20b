// uTituloEditado: one receivable or payable read, checked and written apart from its editor.
#include "finance/uTituloEditado.h"

#include "core/catalogues/uCodigos.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "ledger/uLinhasFinanceiro.h"

namespace
{
// An amount as it is bound: whole cents, rounded half away from zero.
Currency Centavos(Currency v)
{
    // Currency carries four decimals, so 10.1250 becomes 10.13 and 0.0049 becomes 0.00.
    // ValidaTitulo rounds through here too, so the amount it tests is the amount the write
    // functions bind.
    return v.round(2);
}
// A boleto's percent as its column holds it.
Currency Centavos(double v)
{
    // Chosen by overload for the fine and interest, which TBoletoEditado holds as double: a typed
    // 2.5 is bound as 2.50, as a decimal and not as a binary fraction.
    return Currency::fromDouble(v).round(2);
}
QVariant Data(const QDate &d)
{
    // An unset date becomes an empty QVariant, the null value for a parameter, instead of a
    // QVariant wrapping an invalid QDate.
    return d.isValid() ? QVariant(d) : QVariant();
}

QString Texto(const QVariant &v)
{
    // Null columns, including those of a LEFT JOIN that found no row, come out as an empty string,
    // so the editor fields need no null test of their own.
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// A payable gets the single type kPagamentoCarteira. A receivable gets the types linked to id_tela
// 5, in id order. Here, as in the rest of the file, 'P' means payable and any other character is
// taken as receivable.
QVector<QPair<int, QString>> TiposPagamentoTitulo(char tipo)
{
    // The link table is read through IN and not through a join, so a type linked more than once to
    // the same id_tela still appears once in the list.
    const TDBResult r = DM->unConn->exec(
        tipo == 'P' ? QStringLiteral("SELECT id, tip_pag_descricao FROM tipo_pagamento WHERE id = :carteira")
                    : QStringLiteral("SELECT t.id, t.tip_pag_descricao FROM tipo_pagamento t WHERE t.id IN (SELECT "
                                     "id_tipo_pagamento FROM tipo_pagamento_tela WHERE id_tela = 5) ORDER BY t.id"),
        {P("carteira", kPagamentoCarteira)});
    QVector<QPair<int, QString>> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("tip_pag_descricao"))});
    return l;
}

// Reads the title's row first, then its cheque and its boleto by the ids found there, each with a
// query of its own. The nested parts stay as constructed when the title has none, which is what
// later lets the write functions tell a new one (id 0) from a stored one.
TTituloEditado LeTitulo(char tipo, int id)
{
    TTituloEditado t;
    const bool pagar = tipo == 'P';
    // The two tables name their columns alike but for this prefix: %1_valor is pag_valor or
    // rec_valor. The AS aliases then give both the same result names, so one block of reads below
    // serves both kinds.
    const QString pre = pagar ? QStringLiteral("pag") : QStringLiteral("rec");
    // A payable has no address or instalment column to read, so typed nulls stand in for them and
    // keep the result's shape the same. The LEFT JOINs keep the title readable when its company or
    // person is not found.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT t.id, t.id_empresa, e.emp_nome, t.id_pessoa, p.pes_nome, %2 AS id_pessoa_endereco, "
                       "t.id_tipo_pagamento, t.id_regra_contabil, t.id_documento_parcela, t.%1_numero AS numero, %3 AS "
                       "parcela, t.%1_emissao AS emissao, t.%1_vencimento AS vencimento, t.%1_valor AS valor, "
                       "t.%1_observacao AS observacao, t.%1_exclusao AS exclusao, coalesce(t.%1_inativo, false) AS "
                       "inativo, t.id_cheque, t.id_boleto FROM %4 t LEFT JOIN empresa e ON e.id = t.id_empresa LEFT "
                       "JOIN pessoa p ON p.id = "
                       "t.id_pessoa WHERE t.id = :id")
            .arg(pre, pagar ? QStringLiteral("NULL::integer") : QStringLiteral("t.id_pessoa_endereco"),
                 pagar ? QStringLiteral("NULL::integer") : QStringLiteral("t.rec_seq_parcela"),
                 pagar ? QStringLiteral("pagar") : QStringLiteral("receber")),
        {P("id", id)});
    // An unknown id is no error here: the caller gets the title as constructed and has to look at
    // its id to notice.
    if (r.isEmpty())
        return t;
    auto v = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    // A null id reads as 0, which means "none" throughout this file; the tests with > 0 and the
    // calls of IdOuNulo on writing depend on it.
    t.id = v("id").toInt();
    t.idEmpresa = v("id_empresa").toInt();
    t.empresa = Texto(v("emp_nome"));
    t.idPessoa = v("id_pessoa").toInt();
    t.pessoa = Texto(v("pes_nome"));
    t.idPessoaEndereco = v("id_pessoa_endereco").toInt();
    t.idTipoPagamento = v("id_tipo_pagamento").toInt();
    // A title stored without an accounting rule is shown with 101, the same value GravaLinhaTitulo
    // binds.
    t.idRegraContabil = v("id_regra_contabil").isNull() ? 101 : v("id_regra_contabil").toInt();
    t.idDocumentoParcela = v("id_documento_parcela").toInt();
    t.numero = Texto(v("numero"));
    t.parcela = v("parcela").toInt();
    t.emissao = v("emissao").toDate();
    t.vencimento = v("vencimento").toDate();
    // Read as Currency and not through a double, so the cents arrive exactly as stored.
    t.valor = r.currency(0, QStringLiteral("valor"));
    t.observacao = Texto(v("observacao"));
    t.exclusao = v("exclusao").toDateTime();
    t.inativo = v("inativo").toBool();
    // The cheque names an address and not a person, so its owner's name is reached through
    // pessoa_endereco and then pessoa. If the cheque row is not found, t.cheque stays as
    // constructed.
    if (const int ch = v("id_cheque").toInt(); ch > 0)
    {
        const TDBResult c = DM->unConn->exec(
            QStringLiteral("SELECT c.id, c.id_pessoa_endereco, p.pes_nome, c.che_emissao, c.che_vencimento, "
                           "c.che_valor, c.che_numero, c.che_agencia, c.che_banco, c.che_conta, c.che_titular, "
                           "c.che_titular_documento, coalesce(c.che_terceiros, false) AS che_terceiros, "
                           "coalesce(c.che_compensado, false) AS che_compensado FROM cheque c LEFT JOIN "
                           "pessoa_endereco pe ON pe.id = c.id_pessoa_endereco LEFT "
                           "JOIN pessoa p ON p.id = pe.id_pessoa WHERE c.id = :c"),
            {P("c", ch)});
        if (!c.isEmpty())
        {
            auto x = [&c](const char *coluna) { return c.value(0, QLatin1String(coluna)); };
            TChequeEditado &q = t.cheque;
            q.id = x("id").toInt();
            q.idPessoaEndereco = x("id_pessoa_endereco").toInt();
            q.dono = Texto(x("pes_nome"));
            q.emissao = x("che_emissao").toDate();
            q.vencimento = x("che_vencimento").toDate();
            q.valor = c.currency(0, QStringLiteral("che_valor"));
            q.numero = Texto(x("che_numero"));
            q.agencia = Texto(x("che_agencia"));
            q.banco = Texto(x("che_banco"));
            q.conta = Texto(x("che_conta"));
            q.titular = Texto(x("che_titular"));
            q.documento = Texto(x("che_titular_documento"));
            q.terceiros = x("che_terceiros").toBool();
            q.compensado = x("che_compensado").toBool();
        }
    }
    // Only a receivable loads its boleto, matching SalvaTitulo, which writes boletos only for
    // receivables.
    if (const int b = v("id_boleto").toInt(); b > 0 && !pagar)
    {
        const TDBResult c = DM->unConn->exec(
            QStringLiteral("SELECT b.id, b.id_conta_banco_boleto, cb.con_ban_bol_descricao, b.bol_numero_boleto, "
                           "b.bol_valor, b.bol_multa, b.bol_juros, b.bol_dias_protesto, b.bol_numero_remessa, "
                           "b.bol_nosso_numero, b.bol_linha_digitavel, b.bol_instrucao1, b.bol_instrucao2, "
                           "b.bol_instrucao3, b.bol_instrucao4 FROM boleto b LEFT JOIN conta_banco_boleto cb ON cb.id "
                           "= b.id_conta_banco_boleto WHERE b.id = :b"),
            {P("b", b)});
        if (!c.isEmpty())
        {
            auto x = [&c](const QString &coluna) { return c.value(0, coluna); };
            TBoletoEditado &q = t.boleto;
            q.id = x(QStringLiteral("id")).toInt();
            q.idContaBoleto = x(QStringLiteral("id_conta_banco_boleto")).toInt();
            q.conta = Texto(x(QStringLiteral("con_ban_bol_descricao")));
            q.numero = Texto(x(QStringLiteral("bol_numero_boleto")));
            q.valor = c.currency(0, QStringLiteral("bol_valor"));
            q.multa = x(QStringLiteral("bol_multa")).toDouble();
            q.juros = x(QStringLiteral("bol_juros")).toDouble();
            // Kept as text because blank and zero differ: a null column gives "" and a stored 0
            // gives "0". ValidaTitulo refuses the blank for a new boleto but accepts "0".
            q.diasProtesto = Texto(x(QStringLiteral("bol_dias_protesto")));
            q.remessa = Texto(x(QStringLiteral("bol_numero_remessa")));
            q.nossoNumero = Texto(x(QStringLiteral("bol_nosso_numero")));
            q.linhaDigitavel = Texto(x(QStringLiteral("bol_linha_digitavel")));
            // The columns count from 1 and the array from 0: i = 0 reads bol_instrucao1 into
            // instrucao[0], i = 3 reads bol_instrucao4 into instrucao[3].
            for (int i = 0; i < 4; ++i)
                q.instrucao[i] = Texto(x(QStringLiteral("bol_instrucao%1").arg(i + 1)));
        }
    }
    return t;
}

// Gathers all missing items in one message instead of stopping at the first; an empty string means
// the title may be saved. It reads only the values in t and never the database, so an id above 0
// counts as filled in even if no such row exists.
QString ValidaTitulo(char tipo, const TTituloEditado &t)
{
    QString falta;
    // Takes the condition for "missing", not for "present": a true first argument adds the line.
    // The texts hold accents, hence fromUtf8.
    const auto item = [&falta](bool faltando, const char *texto) {
        if (faltando)
            falta += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    // The boleto checks apply only to one that is both unsaved and typed into. A title without a
    // boleto passes, and so does a stored boleto whose protest days were cleared.
    const bool boletoNovo = t.boleto.id == 0 && t.boleto.alterado;
    if (tipo == 'P')
    {
        // A payable has to have a payment type, but its number and amount are not checked. A
        // receivable, below, is the reverse: number and amount are required and the payment type
        // may stay empty.
        item(t.idEmpresa <= 0, "Empresa não informada;");
        item(t.idTipoPagamento <= 0, "Tipo de Pagamento não informado;");
        item(t.idPessoa <= 0, "Pessoa não informada;");
        item(boletoNovo && t.boleto.idContaBoleto <= 0, "Conta Boleto não informado;");
        item(boletoNovo && t.boleto.diasProtesto.trimmed().isEmpty(), "Dias Protestos não informado;");
    }
    else
    {
        item(t.numero.trimmed().isEmpty(), "Numero do lançamento não informado;");
        item(t.idEmpresa <= 0, "Empresa não informada;");
        item(t.idPessoa <= 0, "Pessoa não informada;");
        item(boletoNovo && t.boleto.idContaBoleto <= 0, "Conta Boleto não informado;");
        item(boletoNovo && t.boleto.diasProtesto.trimmed().isEmpty(), "Dias Protestos não informado;");
        // Tested after rounding: 0.0049 becomes 0.00 and is refused, 0.0050 becomes 0.01 and
        // passes.
        item(Centavos(t.valor) <= 0, "Valor do titulo deve ser maior ou igual á R$ 00,01;");
    }
    // The heading is added only when something is missing. With no number and no company, a
    // receivable gives the heading, two carriage returns, then "Numero do lançamento não
    // informado;" and "Empresa não informada;", each ended by one.
    return falta.isEmpty() ? QString() : QStringLiteral("As informações abaixo não foram informadas: \r\r") + falta;
}

namespace
{
// The boleto typed into: changed in place, or a new one from its account's settings (b.id takes its id).
void GravaBoletoTitulo(TDBConnection &c, const TTituloEditado &t, TBoletoEditado &b)
{
    // The values both statements share. Protest days go from text to integer here: " 5 " gives 5,
    // while blank or non-numeric text gives 0.
    const TDBParams valores = {P("n", b.numero),
                               P("v", Centavos(b.valor)),
                               P("m", Centavos(b.multa)),
                               P("j", Centavos(b.juros)),
                               P("d", b.diasProtesto.trimmed().toInt()),
                               P("i1", b.instrucao[0]),
                               P("i2", b.instrucao[1]),
                               P("i3", b.instrucao[2]),
                               P("i4", b.instrucao[3])};
    // The update touches only what the editor can type. Due date, issuer, bank and layout keep
    // what the boleto received when it was inserted, even if the account's settings have changed
    // since.
    if (b.id > 0)
    {
        TDBParams p = valores;
        p.append(P("id", b.id));
        c.exec(QStringLiteral("UPDATE boleto SET bol_numero_boleto = :n, bol_valor = :v, bol_multa = :m, bol_juros "
                              "= :j, bol_dias_protesto = :d, bol_instrucao1 = :i1, bol_instrucao2 = :i2, "
                              "bol_instrucao3 = :i3, bol_instrucao4 = :i4 WHERE id = :id"),
               p);
    }
    else
    {
        // A new boleto takes the issuer, bank and layout of its account, as one made from the list does.
        TDBParams p = valores;
        // Account, title and due date are bound only for the insert. For a title not saved yet :r
        // is null, and SalvaTitulo fills id_receber in once the title has its id.
        p.append(P("cb", b.idContaBoleto));
        p.append(P("r", IdOuNulo(t.id)));
        p.append(P("venc", Data(t.vencimento)));
        // The row is built by a SELECT over conta_banco_boleto, so b.idContaBoleto has to name an
        // existing account: without a match there is nothing to insert and no id to return. The id
        // comes back into b because GravaLinhaTitulo binds it next.
        b.id = c.exec(QStringLiteral("INSERT INTO boleto (id, id_conta_banco_boleto, id_receber, bol_emissao, "
                                     "bol_valor, bol_vencimento, bol_dataprocessamento, bol_cedente, "
                                     "bol_cedente_digito, bol_agencia, bol_agencia_digito, bol_conta, "
                                     "bol_conta_digito, bol_carteira, bol_modalidade, bol_convenio, "
                                     "bol_local_pagamento, bol_descricao, bol_instrucao1, bol_instrucao2, "
                                     "bol_instrucao3, bol_instrucao4, bol_multa, bol_juros, bol_dias_protesto, "
                                     "bol_numero_boleto, bol_banco_numero, bol_layout, bol_tipo_cobranca, "
                                     "bol_tipo_carteira, bol_layout_impressao) SELECT gera_id('seq_boleto_id'), "
                                     "c.id, :r, CURRENT_DATE, :v, :venc, CURRENT_DATE, c.con_ban_bol_cedente, "
                                     "c.con_ban_bol_cedente_digito, c.con_ban_bol_agencia, "
                                     "c.con_ban_bol_agencia_digito, c.con_ban_bol_conta, "
                                     "c.con_ban_bol_conta_digito, c.con_ban_bol_carteira, "
                                     "c.con_ban_bol_modalidade, c.con_ban_bol_convenio, "
                                     "c.con_ban_bol_local_pagamento, c.con_ban_bol_descricao, :i1, :i2, :i3, :i4, "
                                     ":m, :j, :d, :n, c.con_ban_bol_banco_numero, c.con_ban_bol_layout, "
                                     "c.con_ban_bol_tipo_cobranca, c.con_ban_bol_tipo_carteira, "
                                     "c.con_ban_bol_layout_impressao FROM conta_banco_boleto c WHERE c.id = :cb "
                                     "RETURNING id"),
                      p)
                   .integer(0, QStringLiteral("id"));
    }
}

// The cheque typed into: changed in place, or a new one (q.id takes its id).
void GravaChequeTitulo(TDBConnection &c, TChequeEditado &q)
{
    // One parameter list serves both statements. The bank is cut to 3 characters and the holder's
    // document to 14, so "0341" would be stored as "034". The id is null for a new cheque.
    const TDBParams p = {P("pe", IdOuNulo(q.idPessoaEndereco)),
                         P("em", Data(q.emissao)),
                         P("v", Centavos(q.valor)),
                         P("ve", Data(q.vencimento)),
                         P("n", q.numero),
                         P("a", q.agencia),
                         P("b", q.banco.left(3)),
                         P("c", q.conta),
                         P("t", q.titular),
                         P("d", q.documento.left(14)),
                         P("te", q.terceiros),
                         P("co", q.compensado),
                         P("id", IdOuNulo(q.id))};
    // Both statements end in RETURNING id, so the same read works after either. In the insert a
    // null :id makes coalesce draw the next id from gera_id.
    q.id = c.exec(q.id > 0 ? QStringLiteral("UPDATE cheque SET id_pessoa_endereco = :pe, che_emissao = :em, "
                                            "che_valor = :v, che_vencimento = :ve, che_numero = :n, che_agencia = "
                                            ":a, che_banco = :b, che_conta = :c, che_titular = :t, "
                                            "che_titular_documento = :d, che_terceiros = :te, che_compensado = "
                                            ":co WHERE id = :id RETURNING id")
                           : QStringLiteral("INSERT INTO cheque (id, id_pessoa_endereco, che_emissao, che_valor, "
                                            "che_vencimento, che_numero, che_agencia, che_banco, che_conta, "
                                            "che_titular, che_titular_documento, che_terceiros, che_compensado) "
                                            "VALUES (coalesce(:id, gera_id('seq_cheque_id')), :pe, :em, :v, :ve, "
                                            ":n, :a, :b, :c, :t, :d, :te, :co) RETURNING id"),
                  p)
               .integer(0, QStringLiteral("id"));
}

// The title's own row: changed in place, or a new one (t.id takes its id).
void GravaLinhaTitulo(TDBConnection &c, char tipo, TTituloEditado &t)
{
    // Boleto and cheque have to be written before this runs, since the row stores their ids. The
    // prefix and table name are the only identifiers put into the SQL text, and both come from the
    // fixed strings here; typed values are bound as parameters.
    const bool pagar = tipo == 'P';
    const TBoletoEditado &b = t.boleto;
    const TChequeEditado &q = t.cheque;
    const QString pre = pagar ? QStringLiteral("pag") : QStringLiteral("rec");
    // The note is cut to 100 characters. Ids of 0 are bound as null, so a title without boleto,
    // cheque or payment type refers to no row.
    TDBParams p = {P("e", t.idEmpresa),
                   P("p", t.idPessoa),
                   P("rc", 101),
                   P("b", IdOuNulo(b.id)),
                   P("ch", IdOuNulo(q.id)),
                   P("tp", IdOuNulo(t.idTipoPagamento)),
                   P("n", t.numero),
                   P("em", Data(t.emissao)),
                   P("v", Centavos(t.valor)),
                   P("ve", Data(t.vencimento)),
                   P("o", t.observacao.left(100)),
                   P("i", t.inativo),
                   P("id", IdOuNulo(t.id))};
    QString colunas, valores, sets;
    // Address and instalment exist only in receber. Each fragment starts with a comma because it
    // is appended to a finished list; for a payable all three stay empty and the statement closes
    // without them.
    if (!pagar)
    {
        p.append(P("pe", IdOuNulo(t.idPessoaEndereco)));
        // Instalment 0 is how LeTitulo shows a null, so it is written back as null and not as a
        // number.
        p.append(P("s", t.parcela > 0 ? QVariant(t.parcela) : QVariant()));
        colunas = QStringLiteral(", id_pessoa_endereco, rec_seq_parcela");
        valores = QStringLiteral(", :pe, :s");
        sets = QStringLiteral(", id_pessoa_endereco = :pe, rec_seq_parcela = :s");
    }
    const QString tabela = pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    // With coalesce, a null boleto or cheque id leaves the stored link alone, so an update can set
    // or replace a link but never remove it. An insert writes the title as active whatever
    // t.inativo holds. %1 also names the sequence: receber gives 'seq_receber_id'.
    if (t.id > 0)
        c.exec(QStringLiteral("UPDATE %1 SET id_empresa = :e, id_pessoa = :p, id_regra_contabil = :rc, id_boleto = "
                              "coalesce(:b, id_boleto), id_cheque = coalesce(:ch, id_cheque), id_tipo_pagamento = :tp, "
                              "%2_numero = :n, %2_emissao = :em, %2_valor = :v, %2_vencimento = :ve, %2_observacao = "
                              ":o, %2_inativo = :i%3 WHERE id = :id")
                   .arg(tabela, pre, sets),
               p);
    else
        t.id = c.exec(QStringLiteral("INSERT INTO %1 (id, id_empresa, id_pessoa, id_regra_contabil, id_boleto, "
                                     "id_cheque, id_tipo_pagamento, %2_numero, %2_emissao, %2_valor, %2_vencimento, "
                                     "%2_observacao, %2_inativo%3) VALUES (gera_id('seq_%1_id'), :e, :p, :rc, :b, "
                                     ":ch, :tp, :n, :em, :v, :ve, :o, false%4) RETURNING id")
                          .arg(tabela, pre, colunas, valores),
                      p)
                   .integer(0, QStringLiteral("id"));
}
} // namespace

// Writes the boleto, the cheque and then the title, in that order because the title's row stores
// the other two ids. The new ids are put into t, which is why it is taken by reference. Nothing is
// checked here, so ValidaTitulo has to be called first. Failures leave as exceptions; there is no
// return value to test.
void SalvaTitulo(char tipo, TTituloEditado &t)
{
    const bool pagar = tipo == 'P';
    TDBConnection &c = *DM->unConn;
    // The rows are written under one savepoint, so this can also run inside a transaction the
    // caller already holds. An exception leaves the function before tx.commit().
    TDBTransaction tx(c, TDBTransaction::Savepoint);
    TBoletoEditado &b = t.boleto;
    // A boleto not typed into is not rewritten, but its id still reaches the title's row through
    // t.boleto.id.
    if (!pagar && b.alterado)
        GravaBoletoTitulo(c, t, b);
    TChequeEditado &q = t.cheque;
    if (q.alterado)
        GravaChequeTitulo(c, q);
    // Only a receivable already stored gets its person's main address when it has none. A new one
    // is inserted with the address it came with, possibly null.
    if (!pagar && t.id > 0 && t.idPessoaEndereco <= 0)
        t.idPessoaEndereco = Endereco_principal(t.idPessoa);
    GravaLinhaTitulo(c, tipo, t);
    // A boleto made for a title not saved before names it now.
    if (!pagar && b.id > 0)
        c.exec(QStringLiteral("UPDATE boleto SET id_receber = :r WHERE id = :b AND id_receber IS NULL"),
               {P("r", t.id), P("b", b.id)});
    tx.commit();
    // Cleared only after the commit, so an exception leaves both marked as changed. Once cleared,
    // saving again rewrites the title's row but not the boleto or the cheque.
    b.alterado = q.alterado = false;
}

// Lists live settlements first, then the reversed ones, because false sorts before true in the
// ORDER BY. Each group is ordered by account and id. A settlement needs its extrato row to be
// listed, as that join is an inner one.
TDBResult QuitacoesTitulo(char tipo, int id)
{
    const bool pagar = tipo == 'P';
    const QString t = pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    const QString pre = pagar ? QStringLiteral("pag_apl") : QStringLiteral("rec_apl");
    // The reversal account is that of the statement row reversing the settlement's (the window's reversals), or
    // of the reversal the settlement names (a cancelled document's).
    return DM->unConn->exec(
        QStringLiteral(
            "SELECT a.id, e.id_conta_banco, a.id_extrato, a.%2_valor_capital AS valor_capital, "
            "a.%2_valor_capital_pago AS valor_capital_pago, a.%2_data_quitacao::date AS data_quitacao, "
            "concat_ws(' - ', cb.con_ban_agencia, cb.con_ban_conta, cb.con_ban_titular) AS conta, CASE WHEN ce.id IS "
            "NULL THEN '' ELSE concat_ws(' - ', ce.con_ban_agencia, ce.con_ban_conta, ce.con_ban_titular) END AS "
            "conta_estorno, tp.tip_pag_descricao || CASE WHEN a.%2_data_exclusao IS NULL THEN '' ELSE ' "
            "(CANCELADO/ESTORNADO)' END AS forma, ch.che_numero, ch.che_agencia, ch.che_banco, ch.che_vencimento, "
            "a.%2_data_exclusao::date AS data_exclusao, CASE WHEN a.%2_data_exclusao IS NOT NULL AND %3 THEN "
            "'ESTORNO' ELSE '' END AS estorno FROM %1_aplicado a JOIN extrato e ON e.id = a.id_extrato LEFT JOIN "
            "conta_banco cb ON cb.id = "
            "e.id_conta_banco LEFT JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento LEFT JOIN cheque ch ON ch.id "
            "= e.id_cheque LEFT JOIN LATERAL (SELECT x.id_conta_banco FROM extrato x WHERE x.id_extrato_exclusao = "
            "a.id_extrato%4 ORDER BY x.id LIMIT 1) v ON true LEFT JOIN conta_banco ce "
            "ON ce.id = v.id_conta_banco WHERE a.id_%1 = :id ORDER BY (a.%2_data_exclusao IS NOT NULL), "
            "e.id_conta_banco, a.id")
            .arg(t, pre, pagar ? QStringLiteral("false") : QStringLiteral("true"),
                 pagar ? QString() : QStringLiteral(" OR x.id = a.id_extrato_exclusao")),
        {P("id", id)});
}

// Lists open cashboxes, highest id first. A payable looks at the company's accounts linked to the
// database user and ignores idConta; a receivable looks only at the boxes of idConta and ignores
// idEmpresa.
QVector<QPair<int, QString>> CaixasEstorno(char tipo, int idConta, int idEmpresa)
{
    // %1 takes the condition that differs by kind. Box 12 of agency 0001, account 555, holder Ana
    // reads " Nº: 12 - / CONTA: 0001 - 555 - Ana"; concat_ws skips a null part together with its
    // separator.
    const QString sql = QStringLiteral(
        "SELECT x.id, ' Nº: ' || x.cai_numero || ' - ' || '/ CONTA: ' || concat_ws(' - ', cb.con_ban_agencia, "
        "cb.con_ban_conta, cb.con_ban_titular) AS descricao FROM caixa x JOIN conta_banco cb ON cb.id = "
        "x.id_conta_banco WHERE "
        "x.cai_fechamento_data_hora IS NULL AND %1 ORDER BY x.id DESC");
    const TDBResult r =
        tipo == 'P' ? DM->unConn->exec(
                          sql.arg(QStringLiteral("cb.id_empresa = :e AND EXISTS (SELECT 1 FROM usuario_conta_banco "
                                                 "ucb JOIN usuario u ON u.id = ucb.id_usuario WHERE "
                                                 "ucb.id_conta_banco = cb.id AND u.usr_login = CURRENT_USER)")),
                          {P("e", idEmpresa)})
                    : DM->unConn->exec(sql.arg(QStringLiteral("x.id_conta_banco = :c")), {P("c", idConta)});
    QVector<QPair<int, QString>> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("descricao"))});
    return l;
}

std::optional<TBoletoEditado> EncargosContaBoleto(int idContaBoleto)
{
    const TDBResult c = DM->unConn->exec(QStringLiteral("SELECT con_ban_bol_multa, con_ban_bol_juros, "
                                                        "con_ban_bol_dias_protesto FROM conta_banco_boleto WHERE "
                                                        "id = :c"),
                                         {P("c", idContaBoleto)});
    // No value at all means the account does not exist, which differs from an account whose
    // charges are zero.
    if (c.isEmpty())
        return std::nullopt;
    TBoletoEditado b;
    b.idContaBoleto = idContaBoleto;
    b.multa = c.value(0, QStringLiteral("con_ban_bol_multa")).toDouble();
    b.juros = c.value(0, QStringLiteral("con_ban_bol_juros")).toDouble();
    // An account without protest days leaves the text blank, so ValidaTitulo asks for them on a
    // new boleto; a stored 0 becomes "0" and passes.
    if (!c.isNull(0, QStringLiteral("con_ban_bol_dias_protesto")))
        b.diasProtesto = c.text(0, QStringLiteral("con_ban_bol_dias_protesto"));
    return b;
}

// Changes only the address of a stored receivable, under a savepoint of its own, without going
// through SalvaTitulo and the rest of the title.
void GravaEnderecoTitulo(int idReceber, int idPessoaEndereco)
{
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c, TDBTransaction::Savepoint);
    EnderecoDoReceber(c, idReceber, idPessoaEndereco);
    tx.commit();
}

// Gives the receivable's own address, not the person's main one, as ten lines of "caption: value".
QString EnderecoTitulo(int idReceber)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT pe.pes_end_bairro, pe.pes_end_cep, pe.pes_end_complemento, pe.pes_end_endereco, "
            "pe.pes_end_numero, pe.pes_end_ponto_referencia, pe.pes_end_fazenda_nome, "
            "pe.pes_end_fazenda_ie, ti.tab_ite_nome, c.cid_nome || ' - ' || u.uf_sigla AS cidade FROM receber r JOIN "
            "pessoa_endereco pe ON pe.id = r.id_pessoa_endereco LEFT JOIN tabela_item ti ON ti.id = "
            "pe.id_ti_tipo_endereco LEFT JOIN cidade c ON c.id = pe.id_cidade LEFT JOIN uf u ON u.id = "
            "c.id_uf WHERE r.id = :r"),
        {P("r", idReceber)});
    // Pairs each caption with a result column of the query above, and the order here is the order
    // shown. A new line needs an entry here and its column in the SELECT under the same name.
    static const char *const rotulos[][2] = {{"Bairro", "pes_end_bairro"},
                                             {"CEP", "pes_end_cep"},
                                             {"Complemento", "pes_end_complemento"},
                                             {"Endereço", "pes_end_endereco"},
                                             {"Número", "pes_end_numero"},
                                             {"Ponto Ref.", "pes_end_ponto_referencia"},
                                             {"Fazenda", "pes_end_fazenda_nome"},
                                             {"IE Fazenda", "pes_end_fazenda_ie"},
                                             {"Tipo", "tab_ite_nome"},
                                             {"Cidade", "cidade"}};
    QStringList linhas;
    // A null column still gives its line, with nothing after the colon, so the number of lines is
    // constant. The city is joined with ||, so it is blank as a whole when the state is missing.
    for (const auto &[rotulo, coluna] : rotulos)
        linhas << QString::fromUtf8(rotulo) + QStringLiteral(": ") + Texto(r.value(0, QLatin1String(coluna)));
    return linhas.join(QLatin1Char('\n'));
}
