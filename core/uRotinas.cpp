// uRotinas: record operations, ids and single-value look-ups.
#include "core/uRotinas.h"
#include "core/data/DBNovoId.h"

#include "core/data/DBQuery.h"
#include "core/unDM.h"

#include <QWidget>

#include <optional>

namespace
{
// Runs a look-up so that its failure cannot discard a transaction the caller holds open on the connection.
TDBResult consultaProtegida(TDBConnection *c, const QString &sql, const TDBParams &params)
{
    // PostgreSQL refuses further statements in a transaction once one has failed, until a
    // rollback; the savepoint confines that rollback to this look-up.
    TDBSavepoint protecao(*c);
    TDBResult r = c->exec(sql, params);
    // Reached only on success; a failing exec leaves by exception with the savepoint unreleased.
    protecao.release();
    return r;
}

// Turns a database value into the text the windows use; a null gives an empty string, so the
// caller cannot tell it from empty text.
QString textoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.metaType().id())
    {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case QMetaType::Double:
    {
        // Doubles are cut to two decimals whatever the column holds: 0.125 becomes "0,13" where
        // the decimal separator is a comma. A caller needing more decimals cannot get them through
        // this text.
        QString s = QString::number(fRound(v.toDouble(), 2), 'f', 2);
        s.replace(QLatin1Char('.'), FormatSettings().decimalSeparator);
        return s;
    }
    // Latin-1 maps each byte to one character, so no byte is lost or merged.
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    case QMetaType::QDate: return v.toDate().toString(FormatSettings().shortDateFormat);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(FormatSettings().shortDateFormat + QStringLiteral(" HH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

QString selecao(const QString &tabela, const QString &Campo, const QString &Condicao)
{
    // PostgreSQL folds the unquoted alias to lower case, which is why the callers read it as
    // "valor".
    QString sql = QStringLiteral("SELECT ") + Campo + QStringLiteral(" AS VALOR");
    // Without a table the statement is a bare SELECT, so a function call or an expression can be
    // evaluated through the same look-ups.
    if (!tabela.trimmed().isEmpty())
        sql += QStringLiteral(" FROM ") + tabela;
    if (!Condicao.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Condicao;
    return sql;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

bool Inserir(TDBQuery *qry)
{
    // Refuses without a message while modified() is true, so a new row is not started over pending
    // changes.
    if (qry->modified())
        return false;
    try
    {
        if (!qry->active())
            qry->open();
        qry->append();
        return true;
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao tentar incluir um registro!"), MsgInformation);
        return false;
    }
}

bool Alterar(TDBQuery *qry)
{
    try
    {
        // active() is tested first, so isEmpty() is asked only of an open query.
        if (!qry->active() || qry->isEmpty())
        {
            Mensagem(QStringLiteral("Selecione um registro para ser alterado!"), MsgInformation);
            return false;
        }
        if (qry->modified())
            return false;
        qry->edit();
        return true;
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao tentar alterar este registro!"), MsgInformation);
        return false;
    }
}

// Completes the key if needed, then posts, applies and, with commit, commits. True without commit
// means only that the server accepted the row: the caller's rollback can still undo it. False
// covers nothing to save, a missing key and a refusal.
bool Gravar(const QString &tabela, const QString &nome_sequencia, const QString &chave, TDBQuery *query, bool commit)
{
    if (!query->modified())
        return false;
    try
    {
        // With commit the save is a unit of its own; inside a transaction of the caller the caller commits it.
        std::optional<TDBTransaction> tx;
        if (commit && query->connection())
            tx.emplace(*query->connection());
        // Only a new row with a null key gets an id; a key already filled in is kept.
        if (query->state() == TDBQuery::dsInsert && query->fieldByName(chave).isNull())
        {
            if (nome_sequencia.trimmed().isEmpty())
            {
                Mensagem(QStringLiteral("Informe o Código para este registro!"), QStringLiteral("Campo Obrigatório!"),
                         MsgInformation, lSim);
                // This leaves before post(), so nothing has been sent and the user can type the
                // key and save again.
                return false;
            }
            try
            {
                query->fieldByName(chave).setValue(NovoId(*DM->unConn, tabela, chave, nome_sequencia));
            }
            catch (const ESemIdLivre &e)
            {
                // Caught here so that running out of ids is shown as an error, apart from the
                // general refusal below.
                Mensagem(e.message(), MsgError);
                return false;
            }
        }
        query->post();
        query->applyUpdates();
        if (tx)
            tx->commit();
        // Comes after the server's commit, so a commit that fails reaches the catch before the
        // cached changes are confirmed.
        query->commitUpdates();
        return true;
    }
    catch (const std::exception &e)
    {
        // Refused, the row is in edition again with what was typed, so the next save tries it again.
        if (query->active() && !query->modified() && query->recNo() >= 0)
            query->resumeEdit();
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
}

// Looks for rows that refer to the record before deleting it, so the user is told which table
// holds it. msg governs only the success message; refusals and errors are shown either way.
bool Excluir(TDBQuery *qry, bool msg, const QString &chave, const QString &tabela)
{
    if (qry->modified())
        return false;
    TDBConnection *main = DM->unConn;
    try
    {
        if (!qry->active() || qry->isEmpty())
        {
            Mensagem(QStringLiteral("Selecione um registro para ser excluído!"), MsgInformation);
            return false;
        }
        // Lists the foreign keys that point at the table. Those with ON DELETE CASCADE or SET NULL
        // are left out, because the server settles them itself and they do not block the deletion.
        const TDBResult refs = main->exec(
            QStringLiteral("SELECT tr.relname AS tabela_ref, a.attname AS atributo "
                           "FROM pg_constraint c "
                           "JOIN pg_class tr ON tr.oid = c.conrelid AND tr.relkind = 'r' "
                           "JOIN pg_class tt ON tt.oid = c.confrelid AND tt.relkind = 'r' "
                           "JOIN pg_namespace n ON n.oid = tt.relnamespace "
                           "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
                           "WHERE c.contype = 'f' AND tt.relname = :tabela AND c.confdeltype NOT IN ('c', 'n')"),
            {{QStringLiteral("tabela"), tabela.toLower()}});
        const TDBParams chaveAtual{{QStringLiteral("chave"), qry->fieldByName(chave).value()}};
        for (int i = 0; i < refs.rows.size(); ++i)
        {
            const QString tabelaRef = refs.text(i, QStringLiteral("tabela_ref"));
            // With a foreign key on usuario_permissao.id_usuario, deleting user 7 counts the rows
            // where "id_usuario" = 7. Names are quoted because they come from the catalogue in
            // their exact case; the key's value is bound. If this look-up fails it also answers
            // false, and the constraint itself still stands behind the deletion.
            if (fExisteRegistro(QuoteIdentifier(tabelaRef),
                                QuoteIdentifier(refs.text(i, QStringLiteral("atributo"))) + QStringLiteral(" = :chave"),
                                QString(), chaveAtual))
            {
                Mensagem(QStringLiteral("Existem uma ou mais referências deste registro na tabela '") + tabelaRef +
                             QStringLiteral("'.\nEste registro não pode ser excluído!"),
                         QStringLiteral("Atenção!!! Registro com referências em outra tabela."), MsgInformation, lSim);
                return false;
            }
        }
        // The deletion commits on the query's own connection; the main one serves only when the
        // query has none.
        TDBTransaction tx(qry->connection() ? *qry->connection() : *main);
        qry->deleteRecord();
        qry->applyUpdates();
        tx.commit();
        qry->commitUpdates();
        if (msg)
            Mensagem(QStringLiteral("Pronto! Registro excluído com sucesso."), MsgInformation);
        return true;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao tentar excluir este registro!\n\n") + TextoErro(e), MsgInformation);
        return false;
    }
}

// Failures reach the caller as exceptions, whereas fGeraID reports a lack of free ids in a message
// and returns 0.
int Sequencia(const QString &sNomeSequencia)
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT gera_id(:seq) AS id"), {{QStringLiteral("seq"), sNomeSequencia}});
    if (r.isEmpty())
        return 1;
    const int id = r.integer(0, QStringLiteral("id"));
    if (id == 0)
        throw EDatabaseError(QStringLiteral("A sequência %1 não forneceu um código válido.").arg(sNomeSequencia));
    return id;
}

// 0 means no id was obtained, so callers must test for it before storing. Only ESemIdLivre is
// turned into 0; other exceptions pass through.
int fGeraID(const QString &sTabela, const QString &sCampo, const QString &sNomeSequencia)
{
    if (sNomeSequencia.trimmed().isEmpty())
        return 0;
    try
    {
        return NovoId(*DM->unConn, sTabela, sCampo, sNomeSequencia);
    }
    catch (const ESemIdLivre &e)
    {
        Mensagem(e.message(), MsgError);
        return 0;
    }
}

// Runs on the main connection, so it sees rows the caller's open transaction there has not
// committed yet. False also follows a failed query, after its message, so it does not prove the
// row is absent.
bool fExisteRegistro(const QString &tabela, const QString &Condicao, const QString &strTexto,
                     const TDBParams &Parametros)
{
    try
    {
        QString sql = QStringLiteral("SELECT count(*) AS NC   FROM ") + tabela;
        if (!Condicao.trimmed().isEmpty())
            sql += QStringLiteral(" WHERE ") + Condicao;
        const TDBResult r = consultaProtegida(DM->unConn, sql, Parametros);
        const bool existe = r.largeInt(0, QStringLiteral("nc")) > 0;
        // An empty strTexto makes absence silent, for callers that merely ask.
        if (!existe && !strTexto.isEmpty())
            Mensagem(QStringLiteral("Registro não localizado! ") + strTexto, MsgInformation);
        return existe;
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
}

QString fRetornaValor(const QString &tabela, const QString &Campo, const QString &Condicao, const QString &strTexto,
                      TDBConnection *Conexao, const TDBParams &Parametros)
{
    // The auxiliary connection is a separate session: it does not see uncommitted work of the main
    // one. A caller inside a transaction passes its own Conexao to read what it has just written.
    TDBConnection *c = Conexao ? Conexao : DM->unConnAux;
    try
    {
        const TDBResult r = consultaProtegida(c, selecao(tabela, Campo, Condicao), Parametros);
        if (r.isEmpty())
        {
            if (!strTexto.isEmpty())
                Mensagem(QStringLiteral("Registro não Encontrato! ") + strTexto, MsgInformation);
            return QString();
        }
        // Only the first row counts, so a condition matching several needs an order of its own. An
        // empty result can mean no row, a null, empty text or a failure.
        return textoValor(r.value(0, QStringLiteral("valor")));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return QString();
    }
}

int fRetornaQtd(const QString &tabela, const QString &Campo, const QString &Condicao, const QString &strTexto,
                TDBConnection *Conexao, const TDBParams &Parametros)
{
    TDBConnection *c = Conexao ? Conexao : DM->unConnAux;
    try
    {
        const TDBResult r = consultaProtegida(c, selecao(tabela, Campo, Condicao), Parametros);
        if (r.isEmpty() && !strTexto.isEmpty())
            Mensagem(QStringLiteral("Registro não Encontrato! ") + strTexto, MsgInformation);
        // Counts the rows returned, not a value in them: with "count(*)" as Campo the answer is 1
        // whatever the count is.
        return r.rows.size();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return 0;
    }
}

// Cuts the statement at ORDER BY and WHERE and puts the filter between them. "SELECT * FROM t
// WHERE a = 1 ORDER BY b" with "c = 2" and "AND" gives, apart from doubled blanks, "SELECT * FROM
// t WHERE a = 1 AND c = 2 ORDER BY b". The first match of each word is taken, so both must belong
// to the outer statement. No brackets are added: a condition holding OR needs its own.
QString fAdicionaFiltro(const QString &strSQL, const QString &strFiltro, const QString &strOperador)
{
    QString cabeca = strSQL;
    QString ordem;
    // ORDER BY is cut off first so that the WHERE part taken below ends before it.
    const int o = cabeca.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    if (o >= 0)
    {
        ordem = cabeca.mid(o);
        cabeca = cabeca.left(o);
    }
    QString condicao;
    const int w = cabeca.indexOf(QLatin1String("WHERE"), 0, Qt::CaseInsensitive);
    if (w >= 0)
    {
        condicao = cabeca.mid(w);
        cabeca = cabeca.left(w);
    }
    // Without an earlier condition strOperador is unused and the filter opens the WHERE itself.
    condicao =
        condicao.isEmpty() ? QStringLiteral("WHERE ") : condicao + QLatin1Char(' ') + strOperador + QLatin1Char(' ');
    return cabeca + QLatin1Char(' ') + condicao + strFiltro + QLatin1Char(' ') + ordem;
}

void pRemoveAcentos(TDBQuery *qry)
{
    if (!qry->modified())
        return;
    for (int i = 0; i < qry->fieldCount(); ++i)
    {
        TDBField f = qry->field(i);
        const QVariant v = f.value();
        if (v.isNull() || v.metaType().id() != QMetaType::QString)
            continue;
        const QString semAcento = fRemoveAcento(v.toString());
        // Writes back only text that changed, so fields without accents are not set again.
        if (semAcento != v.toString())
            f.setValue(semAcento);
    }
}

// Checks the fields in the order of campos and stops at the first error, showing one message and
// moving the focus to that control.
bool IsValidate(TDBQuery *src, const QVector<TCampoValidacao> &campos)
{
    for (const TCampoValidacao &c : campos)
    {
        const TDBField f = src->fieldByName(c.campo);
        QString erro;
        // "id" may be empty even when required, since Gravar can fill it from the sequence. Text
        // of blanks alone counts as empty.
        if (c.obrigatorio && c.campo != QLatin1String("id") && (f.isNull() || f.asString().trimmed().isEmpty()))
            erro = QStringLiteral("Preencha o Campo : '") + c.rotulo + QLatin1Char('\'');
        else if (c.numerico && !f.isNull())
        {
            try
            {
                // Called only for its exception, which marks a value that is not a number; an
                // empty optional field never gets here.
                f.asFloat();
            }
            catch (const std::exception &)
            {
                erro = QStringLiteral("Campo '") + c.rotulo +
                       QStringLiteral("' dever ser preenchido com um valor válido.");
            }
        }
        if (erro.isEmpty() && c.maiorQueZero)
        {
            double v = 0;
            try
            {
                v = f.asFloat();
            }
            catch (const std::exception &)
            {}
            // A value that cannot be read leaves v at 0 and is refused. Written as !(v > 0), the
            // test refuses NaN too, which v <= 0 would let through.
            if (!(v > 0))
                erro = QStringLiteral("Campo '") + c.rotulo + QStringLiteral("' deve ser maior que ZERO.");
        }
        if (!erro.isEmpty())
        {
            Mensagem(erro, MsgInformation);
            if (c.controle)
                c.controle->setFocus();
            return false;
        }
    }
    return true;
}

// An empty optional means no row or a failure, the latter after a message. Condicao is required:
// the "where" is written in any case, so blank text makes the SQL invalid.
std::optional<QByteArray> RetornaStream(const QString &tabela, const QString &Campo, const QString &Condicao,
                                        const TDBParams &Parametros)
{
    TDBQuery *q = DM->qrStream;
    try
    {
        // qrStream is shared by all calls, so it is closed before its SQL changes and its
        // parameters are cleared before new ones are bound.
        q->close();
        q->setSQL(QStringLiteral("SELECT ") + Campo + QStringLiteral(" as cstream FROM ") + tabela +
                  QStringLiteral(" where ") + Condicao);
        q->clearParams();
        for (const TDBParam &p : Parametros)
            q->setParam(p.name, p.value);
        q->open();
        if (q->isEmpty())
            return std::nullopt;
        return q->fieldByName(QStringLiteral("cstream")).asBytes();
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao retornar a Stream !"), MsgError);
        return std::nullopt;
    }
}

QStringList ArgumentosExtensoesPgDump(TDBConnection &c)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT e.extname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                              "WHERE n.nspname = 'public' ORDER BY e.extname"));
    QStringList args;
    // pg_dump reads the name as a pattern; the double quotes make it literal and keep its case,
    // and a quote inside is doubled. For uuid-ossp the argument is --extension="uuid-ossp", quotes
    // included.
    for (int i = 0; i < r.rows.size(); ++i)
        args << QStringLiteral("--extension=\"%1\"")
                    .arg(r.text(i, QStringLiteral("extname")).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    return args;
}
