// uRotinas: parameters, permissions, scripts, transactions, numbering and the server's clock.
#include "core/uRotinas.h"

#include "core/data/DBNovoId.h"
#include "core/uParametrosDaPassagem.h"
#include "core/unDM.h"

#include <QCoreApplication>

namespace
{
// Shown by reabreComoUsuario when the reconnection fails; the exception's own text is not passed
// on to the user.
const QString erroAuxiliar = QStringLiteral("Ocorreu um erro ao utilizar a coneão auxliar !");

// Reads a date and time in the configured short date format, first with a time and then without.
// With dd/MM/yyyy, "05/03/2024 14:30:00" matches the first format and "05/03/2024" the second,
// which gives midnight. Text that matches neither returns an invalid QDateTime, so callers test
// isValid().
QDateTime textoParaDataHora(const QString &t)
{
    const QString fmt = FormatSettings().shortDateFormat;
    for (const QString &f : {fmt + QStringLiteral(" HH:mm:ss"), fmt})
        if (QDateTime dt = QDateTime::fromString(t, f); dt.isValid())
            return dt;
    return QDateTime();
}
} // namespace

namespace
{
// Innermost pass of the current thread, or null when none is open. Being thread_local, one
// thread's cached parameters are not seen by another, and no lock is needed.
thread_local TParametrosDaPassagem *tPassagem = nullptr;
} // namespace

// Opens a pass: the one in force is kept in fAnterior and this object takes its place, so passes
// nest like a stack.
TParametrosDaPassagem::TParametrosDaPassagem() : fAnterior(tPassagem)
{
    tPassagem = this;
}

// Restores the enclosing pass. This is right only if passes end in the reverse order of their
// creation and on the thread that created them, as local variables do.
TParametrosDaPassagem::~TParametrosDaPassagem()
{
    tPassagem = fAnterior;
}

// Null outside a pass, so the result has to be tested before use.
TParametrosDaPassagem *TParametrosDaPassagem::Atual()
{
    return tPassagem;
}

// Returns a parameter's value as text. Inside a pass the first read of each (parametro, idempresa)
// pair goes to the database and later ones are answered from memory, so a value changed in the
// table meanwhile is not seen until the pass ends.
QString LeParametro(int parametro, int idempresa)
{
    if (tPassagem)
        if (const auto lido = tPassagem->valores.constFind({parametro, idempresa});
            lido != tPassagem->valores.constEnd())
            return *lido;
    // par_empresa decides where the value lives: FALSE takes the parameter's own par_valor,
    // otherwise the company's emp_par_valor is used.
    QString sql =
        QStringLiteral("SELECT CASE WHEN p.par_empresa = FALSE THEN p.par_valor ELSE ep.emp_par_valor END AS valor "
                       "FROM parametro p LEFT JOIN empresa_parametro ep ON ep.id_parametro = p.id WHERE p.id = :id");
    TDBParams params{{QStringLiteral("id"), parametro}};
    if (idempresa > 0)
    {
        // Added only for a positive company id; the placeholder and its parameter go in together
        // so that the text and the list stay in step.
        sql += QStringLiteral(" AND ep.id_empresa = :empresa");
        params.append({QStringLiteral("empresa"), idempresa});
    }
    try
    {
        const TDBResult r = DM->unConn->exec(sql, params);
        const QString valor = r.text(0, QStringLiteral("valor"));
        // An empty value is stored as well, which spares a repeated query. A failed query jumps to
        // the handler before this point, so an error is not cached and the next call tries again.
        if (tPassagem)
            tPassagem->valores.insert({parametro, idempresa}, valor);
        return valor;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao verificar o parâmetro %1 ! \r").arg(parametro) +
                     QString::fromStdString(e.what()),
                 MsgError);
        // In support mode a second message shows the server, the database and the SQL text, with
        // its placeholders rather than the values.
        if (SuporteKivo)
            Mensagem(QStringLiteral("Servidor :") + DM->unConn->server() + QStringLiteral("\rBase:") +
                         DM->unConn->database() + QLatin1Char('\r') + sql,
                     MsgInformation);
        // A failure gives the same empty text as an empty parameter; the caller cannot tell them
        // apart except by the message already shown.
        return QString();
    }
}

// Checks the logged-in user; the rules are those of PermissaoUsuario.
QString Permissao(int vpermissao, int idEmpresa, bool bMostraMsg, const QString &sTexto)
{
    return PermissaoUsuario(DM->getUserID(), vpermissao, idEmpresa, bMostraMsg, sTexto);
}

// Returns the user's value for a permission in upper case: TRUE, FALSE, or another text such as a
// list choice. Empty means that no value was found, that the permission does not exist or that the
// query failed. It reads the permission's own row first, because per_geral and per_tipo decide how
// the user's rows are filtered.
QString PermissaoUsuario(int idUsuario, int vpermissao, int idEmpresa, bool bMostraMsg, const QString &sTexto)
{
    QString resultado;
    try
    {
        const TDBResult per =
            DM->unConn->exec(QStringLiteral("SELECT per_geral, per_tipo FROM permissao WHERE id = :id"),
                             {{QStringLiteral("id"), vpermissao}});
        // An id with no row in permissao is reported whatever bMostraMsg says, and ends here
        // without the denial message.
        if (per.isEmpty())
        {
            Mensagem(QStringLiteral("Permissão inválida:\nPermissão : %1!\nEntre em contato com o suporte técnico.")
                         .arg(vpermissao),
                     MsgInformation);
            return QString();
        }
        // per_geral false means the permission is granted company by company; true means one grant
        // without a company.
        const bool porEmpresa = !per.boolean(0, QStringLiteral("per_geral"));
        QString sql = QStringLiteral(
            "SELECT up.usu_per_valor, u.usr_master, p.per_descricao FROM usuario u "
            "JOIN usuario_permissao up ON up.id_usuario = u.id JOIN permissao p ON p.id = up.id_permissao "
            "WHERE u.id = :usuario AND p.id = :id");
        TDBParams params{{QStringLiteral("usuario"), idUsuario}, {QStringLiteral("id"), vpermissao}};
        // Three cases: a given company restricts the search to its row; a company permission asked
        // without a company looks across the user's companies; a general permission reads the row
        // whose id_empresa is null.
        if (idEmpresa > 0)
        {
            sql += QStringLiteral(" AND up.id_empresa = :empresa");
            params.append({QStringLiteral("empresa"), idEmpresa});
        }
        else if (porEmpresa)
        {
            // For type B a grant in one company is enough. With FALSE in company 1 and TRUE in
            // company 2, the filter drops the first row and the answer is TRUE; without it,
            // whichever row came first would decide.
            if (per.text(0, QStringLiteral("per_tipo")) == QLatin1String("B"))
                sql += QStringLiteral(" AND (upper(up.usu_per_valor) = 'TRUE' OR u.usr_master = TRUE)");
        }
        else
        {
            sql += QStringLiteral(" AND up.id_empresa IS NULL");
        }
        const TDBResult r = DM->unConn->exec(sql, params);
        // A master user gets TRUE whatever value is stored, even for a permission whose values are
        // not boolean. The joins still need a usuario_permissao row for him, which
        // AlimentaPermissao creates.
        if (!r.isEmpty())
            resultado = r.boolean(0, QStringLiteral("usr_master"))
                            ? QStringLiteral("TRUE")
                            : r.text(0, QStringLiteral("usu_per_valor")).toUpper();
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao verificar a permissão para esta ação!"), MsgError);
        // Leaves before the denial check below, so a database error shows one message and not a
        // second one about missing permission.
        return resultado;
    }
    // An empty value counts as denied here, just like FALSE; the returned text still keeps the two
    // apart.
    if (bMostraMsg && (resultado.isEmpty() || resultado == QLatin1String("FALSE")))
    {
        if (!sTexto.isEmpty())
            Mensagem(QStringLiteral("Usuário sem permissão! ") + sTexto, MsgInformation);
        else
            AlertaPermissao();
    }
    return resultado;
}

// Registers a permission under a fixed id: updates the row if it exists, inserts it otherwise, so
// repeating the call leaves one row with the latest data. Without Conexao it runs on the auxiliary
// connection. Exceptions reach the caller.
void RegPermissao(int id, const QString &per_grupo, const QString &per_subgrupo, const QString &per_nome,
                  const QString &per_descricao, const QString &per_tipo, const QString &per_lista, bool per_geral,
                  TDBConnection *Conexao)
{
    TDBConnection *c = Conexao ? Conexao : DM->unConnAux;
    const TDBParams p{{QStringLiteral("id"), id},
                      {QStringLiteral("grupo"), per_grupo},
                      {QStringLiteral("subgrupo"), per_subgrupo},
                      {QStringLiteral("nome"), per_nome},
                      {QStringLiteral("descricao"), per_descricao},
                      {QStringLiteral("tipo"), per_tipo},
                      {QStringLiteral("lista"), per_lista},
                      {QStringLiteral("geral"), per_geral}};
    // Update and insert are one statement. The UPDATE returns the id it changed, and the INSERT
    // runs only if that result is empty. A column added to one half has to be added to the other
    // too, or new and existing rows would differ.
    c->exec(QStringLiteral(
                "WITH alterado AS (UPDATE permissao SET id = :id, per_grupo = :grupo, per_subgrupo = :subgrupo, "
                "per_nome = :nome, per_descricao = :descricao, per_tipo = :tipo, per_lista = :lista, "
                "per_geral = :geral WHERE id = :id RETURNING id) "
                "INSERT INTO permissao (id, per_grupo, per_subgrupo, per_nome, per_descricao, per_tipo, per_lista, "
                "per_geral) SELECT :id, :grupo, :subgrupo, :nome, :descricao, :tipo, :lista, :geral "
                "WHERE NOT EXISTS (SELECT 1 FROM alterado)"),
            p);
}

// Same update-or-insert as RegPermissao, for a report and the permission it is tied to.
void RegRelatorio(int id_relatorio, int id_permissao, bool Visivel, TDBConnection *Conexao)
{
    TDBConnection *c = Conexao ? Conexao : DM->unConnAux;
    c->exec(QStringLiteral("WITH alterado AS (UPDATE relatorio SET id = :id, id_permissao = :permissao, "
                           "rel_visivel_tela_relatorio = :visivel WHERE id = :id RETURNING id) "
                           "INSERT INTO relatorio (id, id_permissao, rel_visivel_tela_relatorio) "
                           "SELECT :id, :permissao, :visivel WHERE NOT EXISTS (SELECT 1 FROM alterado)"),
            {{QStringLiteral("id"), id_relatorio},
             {QStringLiteral("permissao"), id_permissao},
             {QStringLiteral("visivel"), Visivel}});
}

// Stores the report's bytes and signature in one UPDATE, so the two cannot get out of step, and
// clears rel_local. It creates nothing: false means that no report has this id.
bool GravaModeloRelatorio(TDBConnection &c, int id, const QByteArray &embaralhado, const QByteArray &assinatura)
{
    return c.exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = :b, rel_assinatura = :s, rel_local = false "
                                 "WHERE id = :id"),
                  {{QStringLiteral("b"), embaralhado}, {QStringLiteral("s"), assinatura}, {QStringLiteral("id"), id}})
               .rowsAffected > 0;
}

namespace
{
// Parameters shared by the INSERT and the UPDATE of arquivo; the names must match the placeholders
// of both. The id is left out because each caller appends its own.
TDBParams ParametrosArquivo(const TArquivoBanco &a)
{
    // An invalid QVariant is bound as NULL, so a file without a screen or component has no value
    // there rather than an empty text.
    const auto nuloSeVazio = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    return {{QStringLiteral("tipo"), a.idTipo},
            {QStringLiteral("bytes"), a.conteudo},
            {QStringLiteral("u"), a.idUsuario},
            {QStringLiteral("tela"), nuloSeVazio(a.nomeTela)},
            {QStringLiteral("comp"), nuloSeVazio(a.componente)},
            {QStringLiteral("nome"), a.nome}};
}

// Returns an SQL expression, not a value: it is placed in the statement with arg() so that the
// server evaluates it and its clock sets the moment. It is one of two fixed texts, so no data from
// the record enters the SQL this way.
QString MomentoArquivo(const TArquivoBanco &a)
{
    return a.soData ? QStringLiteral("CURRENT_DATE") : QStringLiteral("now()");
}
} // namespace

// Inserts a file and returns the id under which it was stored. A positive id is used as given,
// which SubstituiArquivoBanco relies on; zero or less takes a new one from NovoId on the same
// connection.
int GravaArquivoBanco(TDBConnection &c, const TArquivoBanco &a, int id)
{
    TDBParams p = ParametrosArquivo(a);
    p.append({QStringLiteral("id"), id > 0 ? id : NovoId(c, QStringLiteral("arquivo"))});
    return c
        .exec(QStringLiteral("INSERT INTO arquivo (id, id_tipo_arquivo, arq_arquivo, id_usuario, arq_nome_tela, "
                             "arq_nome_componente, arq_nome, arq_data_hora) VALUES (:id, :tipo, :bytes, :u, :tela, "
                             ":comp, :nome, %1) RETURNING id")
                  .arg(MomentoArquivo(a)),
              p)
        .integer(0, QStringLiteral("id"));
}

// Rewrites the file kept under an id, so that references to that id stay valid.
void SubstituiArquivoBanco(TDBConnection &c, int id, const TArquivoBanco &a)
{
    TDBParams p = ParametrosArquivo(a);
    p.append({QStringLiteral("id"), id});
    const TDBResult r =
        c.exec(QStringLiteral("UPDATE arquivo SET id_usuario = :u, arq_nome_tela = :tela, arq_nome_componente = :comp, "
                              "id_tipo_arquivo = :tipo, arq_arquivo = :bytes, arq_nome = :nome, arq_data_hora = %1 "
                              "WHERE id = :id")
                   .arg(MomentoArquivo(a)),
               p);
    // No row changed means the id is not there yet: the file is inserted under that same id.
    if (r.rowsAffected == 0)
        GravaArquivoBanco(c, a, id);
}

// SQL expression for the first value of a permission; the query around it must name usuario u and
// permissao p. Masters get 'True', or for type L the last item of the list: the greedy pattern
// removes everything up to the last bar, so 'A|B|C' gives 'C'. Other users match no branch and get
// NULL.
QString SqlValorInicialPermissao()
{
    return QStringLiteral("CASE WHEN coalesce(u.usr_master, false) THEN CASE WHEN upper(p.per_tipo) = 'L' THEN "
                          "regexp_replace(p.per_lista, '^.*[|]', '') ELSE 'True' END END");
}

// Creates the missing usuario_permissao rows. Rows already there are not touched, so it can run
// again after new users, companies or permissions without altering a grant.
void AlimentaPermissao()
{
    // With no company registered nothing is created, not even the general permissions.
    if (fRetornaValor(QStringLiteral("empresa"), QStringLiteral("ID"), QString()).isEmpty())
        return;
    const QString valor = SqlValorInicialPermissao();
    // The first half crosses permissions, companies and users: 4 company permissions, 3 companies
    // and 2 users give up to 24 rows. The second half makes one row per user for each general
    // permission, with a null company. The single arg() fills both %1 marks.
    AtualizaSQL(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_empresa, id_permissao, usu_per_valor) "
                               "SELECT u.id, e.id, p.id, %1 FROM permissao p CROSS JOIN empresa e CROSS JOIN usuario u "
                               "WHERE p.per_geral = FALSE AND NOT EXISTS (SELECT 1 FROM usuario_permissao x WHERE "
                               "x.id_permissao = p.id AND x.id_usuario = u.id AND x.id_empresa = e.id) "
                               "UNION ALL "
                               "SELECT u.id, NULL, p.id, %1 FROM permissao p CROSS JOIN usuario u "
                               "WHERE p.per_geral = TRUE AND NOT EXISTS (SELECT 1 FROM usuario_permissao x WHERE "
                               "x.id_permissao = p.id AND x.id_usuario = u.id)")
                    .arg(valor));
}

void RenovaConexaoAuxiliar()
{
    TDBConnection *aux = DM->unConnAux;
    // An open transaction belongs to a guard of the caller: the connection stays, and the work joins it.
    if (aux->inTransaction())
        return;
    // Disconnect comes first so that the new session opens with the main connection's current
    // settings. What belonged to the old session, such as temporary tables, is lost.
    aux->disconnect();
    aux->assignConnectionValues(*DM->unConn);
    aux->connect();
}

// Runs a script or a parameterised statement as one unit: it takes effect as a whole or not at
// all. With TrataErro false, the exception goes on to the caller.
bool AtualizaSQL(const QString &sql, bool TrataErro, TDBConnection *Conexao, const TDBParams &Parametros)
{
    // The reconnection and the transaction's start fail as the script does: with TrataErro the caller hears
    // false, never an exception.
    try
    {
        // Done even when Conexao is given, so the auxiliary connection is renewed as a side effect
        // unless it is inside a transaction.
        RenovaConexaoAuxiliar();
        TDBConnection *target = Conexao ? Conexao : DM->unConnAux;
        // Inside a transaction the caller holds on the given connection the script gets a savepoint: a failure
        // undoes the script alone (the guard rolls it back), a success leaves it for the caller's commit.
        TDBTransaction tx(*target, TDBTransaction::Savepoint);
        // Pending interface events are handled here with the transaction already open, so a
        // handler that uses the same connection works inside it.
        QCoreApplication::processEvents();
        // Text without parameters goes through execScript; with parameters it goes through exec,
        // which binds them.
        if (Parametros.isEmpty())
            target->execScript(sql);
        else
            target->exec(sql, Parametros);
        tx.commit();
        return true;
    }
    catch (const std::exception &)
    {
        if (!TrataErro)
            throw;
        return false;
    }
}

// Changes the password in two places, through fn_usuario_role_senha and in usuario, within one
// transaction so that one is not kept without the other. False means the login has no usuario row;
// database errors come out as exceptions.
bool GravaSenhaUsuario(const QString &login, const QString &senha)
{
    TDBConnection *con = DM->unConn;
    const TDBParams p{{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}};
    TDBTransaction tx(*con, TDBTransaction::Savepoint);
    con->exec(QStringLiteral("SELECT fn_usuario_role_senha(:login, :senha)"), p);
    con->exec(QStringLiteral("UPDATE usuario SET usr_senha = md5(:senha) WHERE usr_login = :login"), p);
    // An UPDATE for an unknown login changes no row and raises no error, so the result is read
    // back. If nothing is found, the rollback also undoes the function call above.
    if (con->exec(QStringLiteral("SELECT 1 FROM usuario WHERE usr_login = :login AND usr_senha = md5(:senha)"), p)
            .isEmpty())
    {
        tx.rollback();
        return false;
    }
    tx.commit();
    return true;
}

namespace
{
// A transaction still open is a guard's of the caller: dropping the connection would end it behind the guard,
// and the caller's next statements would take effect at once.
void reabreComoUsuario(TDBConnection *c, bool inicia)
{
    if (c->connected() && c->inTransaction())
        return;
    try
    {
        // The connection is closed before its settings change. Only database, user and password
        // are copied from the main connection; its other settings stay as they were.
        c->disconnect();
        c->setDatabase(DM->unConn->database());
        c->setUsername(DM->unConn->username());
        c->setPassword(DM->unConn->password());
        c->connect();
        // From here on statements wait for an explicit commit.
        c->setAutoCommit(false);
        if (inicia)
            c->startTransaction();
    }
    catch (const std::exception &)
    {
        // The failure ends in a message and is not passed on, so callers that depend on the
        // connection have to check it themselves.
        Mensagem(erroAuxiliar, MsgError);
    }
}
} // namespace

void Reabre_Conexao_Auxliar()
{
    reabreComoUsuario(DM->unConnAux, false);
}

// Reopens the given connection, which must not be null, and starts a transaction on it. If one is
// already open, it is kept and no second one starts.
void Start_Transacao(TDBConnection *Conexao)
{
    reabreComoUsuario(Conexao, true);
}

// Gets the number for an operation in a company, with the series and document model as outputs.
// fn_proximo_tipo_operacao_numero does the counting and receives Grava; on a given Conexao the
// call is part of whatever transaction is open there.
int Proximo_Numero(int id_operacao, int empresa, int &Serie, QString &Modelo, bool Grava, TDBConnection *Conexao)
{
    TDBConnection *c = Conexao ? Conexao : DM->unConn;
    const TDBResult r =
        c->exec(QStringLiteral("SELECT n.tip_ope_num_serie, t.tip_ope_modelo_documento_fiscal, "
                               "fn_proximo_tipo_operacao_numero(n.id, :grava) AS numero "
                               "FROM operacao o JOIN tipo_operacao t ON t.id = o.id_tipo_operacao "
                               "JOIN tipo_operacao_numero n ON n.id_tipo_operacao = t.id AND n.id_empresa = :empresa "
                               "WHERE o.id = :operacao"),
                {{QStringLiteral("grava"), Grava},
                 {QStringLiteral("empresa"), empresa},
                 {QStringLiteral("operacao"), id_operacao}});
    int numero = 0;
    // The outputs are cleared first, so an operation without numbering for the company returns 0,
    // series 0 and an empty model instead of the caller's old values.
    Serie = 0;
    Modelo.clear();
    if (!r.isEmpty())
    {
        Serie = r.integer(0, QStringLiteral("tip_ope_num_serie"));
        Modelo = r.text(0, QStringLiteral("tip_ope_modelo_documento_fiscal"));
        numero = r.integer(0, QStringLiteral("numero"));
    }
    return numero;
}

QString ModeloFiscal_Operacao(int id_operacao)
{
    TDBConnection *c = DM->unConn;
    const TDBResult r = c->exec(QStringLiteral("SELECT t.tip_ope_modelo_documento_fiscal FROM operacao o "
                                               "JOIN tipo_operacao t ON t.id = o.id_tipo_operacao WHERE o.id = :id"),
                                {{QStringLiteral("id"), id_operacao}});
    return r.text(0, QStringLiteral("tip_ope_modelo_documento_fiscal"));
}

// The text is read with the same short date format as the settings; text in another layout gives
// an invalid date.
QDate SERVIDOR_DATA()
{
    return QDate::fromString(fRetornaValor(QString(), QStringLiteral("CURRENT_DATE"), QString()),
                             FormatSettings().shortDateFormat);
}

// The precision 0 drops the fraction of a second, which the HH:mm:ss format would not accept.
QTime SERVIDOR_HORA()
{
    // CURRENT_TIME carries the zone; the local time of the server's clock is what the program stores.
    return QTime::fromString(fRetornaValor(QString(), QStringLiteral("LOCALTIME(0)"), QString()),
                             QStringLiteral("HH:mm:ss"));
}

QDateTime SERVIDOR_DATA_HORA()
{
    return textoParaDataHora(fRetornaValor(QString(), QStringLiteral("LOCALTIMESTAMP(0)"), QString()));
}

// Puts in xrazao the name of the user's default company. True sorts before false in descending
// order, so a user whose companies are all unflagged still gets one of them. A company with a null
// emp_ativa counts as active. False means no active company is linked to the user.
bool Empresa_padrao(QString &xrazao)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT e.emp_nome FROM usuario_empresa ue JOIN empresa e ON e.id = ue.id_empresa "
                       "WHERE ue.id_usuario = :usuario AND (e.emp_ativa = TRUE OR e.emp_ativa IS NULL) "
                       "ORDER BY ue.usu_emp_padrao DESC"),
        {{QStringLiteral("usuario"), DM->getUserID()}});
    xrazao = r.text(0, QStringLiteral("emp_nome"));
    return !r.isEmpty();
}

// Picks the active address with the lowest type id; addresses without a type come last and are
// taken only if there is no other.
int Endereco_principal(int pessoa)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :pessoa AND pes_end_ativo = TRUE "
                       "ORDER BY id_ti_tipo_endereco ASC NULLS LAST LIMIT 1"),
        {{QStringLiteral("pessoa"), pessoa}});
    return r.integer(0, QStringLiteral("id"));
}

namespace
{
// Strict conversion: empty or non-numeric text throws, so a failed lookup is not mistaken for id
// 0.
int paraInteiro(const QString &texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto).toStdString());
    return v;
}
} // namespace

int Fid_operacao_empresa(int empresa, int id_operacao)
{
    return paraInteiro(
        fRetornaValor(QStringLiteral("operacao_empresa"), QStringLiteral("id"),
                      QStringLiteral("id_empresa = %1 AND id_operacao = %2").arg(empresa).arg(id_operacao)));
}

// The ORDER BY travels in the filter text, so the company's location with the lowest id is the one
// read.
int Fid_local_padrao_empresa(int empresa)
{
    return paraInteiro(fRetornaValor(QStringLiteral("local_produto"), QStringLiteral("id"),
                                     QStringLiteral("id_empresa = %1 ORDER BY id").arg(empresa)));
}

// Price of a product from fn_lista for this company, person, seller and quantity, read on the
// auxiliary connection. A null or negative price comes back as 0.
double Valor_Produto_Lista(int empresa, int pessoa, int id_produto, int id_vendedor, double qtd_lista_produto)
{
    TDBConnection *c = DM->unConnAux;
    try
    {
        const TDBResult r =
            c->exec(QStringLiteral(
                        "SELECT COALESCE(lis_pro_preco_prazo, 0) AS preco FROM fn_lista(:empresa, :pessoa, :produto, "
                        ":vendedor, :qtd) LIMIT 1"),
                    {{QStringLiteral("empresa"), empresa},
                     {QStringLiteral("pessoa"), pessoa},
                     {QStringLiteral("produto"), id_produto},
                     {QStringLiteral("vendedor"), id_vendedor},
                     {QStringLiteral("qtd"), qtd_lista_produto}});
        const double v = r.value(0, QStringLiteral("preco")).toDouble();
        return v > 0 ? v : 0;
    }
    catch (const std::exception &e)
    {
        // Whatever the original exception type, the caller receives a std::runtime_error with the
        // same text.
        throw std::runtime_error(e.what());
    }
}
