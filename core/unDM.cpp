// unDM: connections, login state and bootstrap of the main data module.
#include "core/unDM.h"
#include "core/uDadosLogin.h"

#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QCoreApplication>
#include <QTranslator>

// Opens the program's database connections, creates what an empty database lacks and keeps track
// of who is logged in. bootstrap drives it in a fixed order: parameters, connections, base tables,
// update store, translation, version check, permission tables. The existence tests run on
// unConnAux, which copies its settings from unConn, so both must be open before anything is tested
// or created. Steps owned by other units are reached through the callbacks of EtapasInicio and
// have to be registered before bootstrap runs. Lost connections are handled by unConnError, which
// stays silent until bootstrap sets fIniciado.
thread_local QPointer<TDM> DM;
bool SuporteKivo = false;
bool KivoDesenvolvimento = false;

// The static is built on the first call, so a unit may register its step from a static
// initialiser, whatever the order in which units are initialised.
TEtapasInicio &EtapasInicio()
{
    static TEtapasInicio etapas;
    return etapas;
}

// The reference serves for setting and for asking. The function starts empty and calling an empty
// one throws, so test it first, as unConnError does.
std::function<bool()> &LoginAberto()
{
    static std::function<bool()> aberto;
    return aberto;
}

// Returns what tarefa returns. An empty tarefa throws std::bad_function_call, and the dialog is
// closed on that way out too.
bool TProgressoDM::Executa(const std::function<bool()> &tarefa)
{
    struct Fecha
    {
        const TProgressoDM &p;
        ~Fecha()
        {
            if (p.fecha)
                p.fecha();
        }
    };
    if (mostra)
        mostra(*this);
    // Built after mostra, so a mostra that throws does not lead to a call of fecha.
    const Fecha f{*this};
    return tarefa();
}

void TProgressoDM::Progresso(int valor, const QString &texto)
{
    if (posicao)
        posicao(valor, texto);
}

// Nothing connects here: connections and queries are only created and given their fixed settings.
// The host, user and password arrive in configuraConexoes.
TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    unConn = new TDBConnection(QStringLiteral("unConn"), this);
    unConnAux = new TDBConnection(QStringLiteral("unConnAux"), this);
    unConnEntrada = new TDBConnection(QStringLiteral("unConnEntrada"), this);
    for (TDBConnection *c : {unConn, unConnAux, unConnEntrada})
    {
        c->setApplicationName(QStringLiteral("KIVOZunt"));
        c->setClientEncoding(QStringLiteral("LATIN1"));
        c->setAutoCommit(false);
    }
    unConn->setSchema(QStringLiteral("public"));
    // This is the one connection whose errors reach unConnError; the other two are not wired to
    // it.
    connect(unConn, &TDBConnection::error, this, &TDM::unConnError);

    qrAux = new TDBQuery(unConnAux, this);
    qrAux2 = new TDBQuery(unConnAux, this);
    qrAux3 = new TDBQuery(unConnAux, this);
    sqlProc = new TDBQuery(unConnAux, this);
    qrLogin = new TDBQuery(unConn, this);
    qrStream = new TDBQuery(unConn, this);
    qrStream->setSQL(QStringLiteral("SELECT emp_par_arquivo AS cstream FROM empresa_parametro WHERE id = 901"));
    qrLayout = new TDBQuery(unConnAux, this);
    qrLayout->setSQL(QStringLiteral("SELECT id, id_usuario, arq_nome_tela, arq_nome_componente, id_tipo_arquivo, "
                                    "arq_arquivo, arq_nome, arq_data_hora FROM arquivo WHERE id = :id"));
    qrLayout->setUpdatingTable(QStringLiteral("arquivo"));
    // NOWAIT makes the lock fail at once when another session holds the row, instead of leaving
    // the window waiting.
    qrLayout->setSQLLock(QStringLiteral("SELECT id FROM arquivo WHERE id = :OLD_id FOR UPDATE NOWAIT"));
    // A second module on the same thread leaves DM pointing at the first.
    if (!DM)
        DM = this;
}

TDM::~TDM()
{
    // An open transaction of the main connection is never committed at shutdown: the server drops it with the
    // connection.
    try
    {
        // Caught below because an exception leaving a destructor would end the program.
        if (unConn->connected())
            unConn->disconnect();
    }
    catch (const std::exception &)
    {}
    if (DM == this)
        DM = nullptr;
}

// Opens unConn alone. The other two copy its values and stay closed here: bootstrap opens
// unConnAux right afterwards.
void TDM::configuraConexoes()
{
    TParametro par;
    unConn->disconnect();
    unConn->setServer(par.CON_HOSTNAME());
    unConn->setDatabase(par.CON_BANCO());
    unConn->setUsername(par.CON_USUARIO());
    unConn->setPassword(par.CON_SENHA());
    unConn->setPort(par.CON_PORTA());
    unConn->setAutoCommit(false);
    unConn->connect();

    unConnEntrada->disconnect();
    unConnEntrada->assignConnectionValues(*unConn);
    unConnEntrada->setAutoCommit(false);

    unConnAux->disconnect();
    unConnAux->assignConnectionValues(*unConn);
    unConnAux->setAutoCommit(false);
}

namespace
{
// The update store's tables belong to admin; the schema installer grants them to the suite's group role, never
// to PUBLIC.
void entregaAoAdmin(const QString &tabela)
{
    AtualizaSQL(QStringLiteral("ALTER TABLE %1 OWNER TO admin").arg(tabela));
    AtualizaSQL(QStringLiteral("GRANT ALL ON TABLE %1 TO admin").arg(tabela));
}

// The login opens the user's own role: an administrator's password of the installation's own (one that is not the
// connection's) becomes the password of the server's role admin as well, and a connection kept as admin follows
// it, or the next start could not connect. The role gets the verifier, never the password itself.
void alinhaPapelAdministrador(TDBConnection &con, TDBConnection &aux)
{
    TParametro par;
    const QString senha = Instalacao::SenhaPadraoAdministrador();
    // With equal passwords there is nothing to align, neither on the server nor in the parameters.
    if (senha == par.CON_SENHA())
        return;
    TDBTransaction tx(aux);
    const TDBResult comando = aux.exec(
        QStringLiteral("SELECT format('ALTER ROLE %I ENCRYPTED PASSWORD %L', rolname::text, CAST(:v AS text)) AS c "
                       "FROM pg_catalog.pg_roles WHERE rolname = 'admin'"),
        {{QStringLiteral("v"), ScramVerifier(senha)}});
    // No row means the server has no role admin.
    if (comando.isEmpty())
        return;
    aux.exec(comando.text(0, QStringLiteral("c")));
    tx.commit();
    // Done after the commit: a failed ALTER ROLE leaves by exception, and the stored password
    // still matches the server's. The live connections get the new one as well, for their next
    // connect.
    if (par.CON_USUARIO().compare(QStringLiteral("admin"), Qt::CaseInsensitive) == 0)
    {
        par.setCON_SENHA(senha);
        con.setPassword(senha);
        aux.setPassword(senha);
    }
}
} // namespace

// Can run again on a complete database, since each CREATE stands behind an existence test.
void TDM::bootstrap(const TAvisoInicio &aviso)
{
    UserID = 0;
    UserName.clear();
    EmpresaID = 1;
    {
        TParametro par;
        SuporteKivo = par.CON_KIVO();
        KivoDesenvolvimento = par.CON_KIVODESENVOLVIMENTO();
    }
    configuraConexoes();
    // The existence tests below run on this connection.
    unConnAux->connect();

    if (!ExisteSchema(QStringLiteral("public")) || !ExisteTabelaFB(QStringLiteral("USUARIO")))
        ConfiguraBD();

    if (!ExisteSchema(QStringLiteral("atualizador")))
    {
        AtualizaSQL(QStringLiteral("CREATE SCHEMA atualizador AUTHORIZATION postgres"));
        AtualizaSQL(QStringLiteral("COMMENT ON SCHEMA atualizador IS 'standard public schema'"));
        AtualizaSQL(QStringLiteral("GRANT ALL ON SCHEMA atualizador TO admin"));
        AtualizaSQL(QStringLiteral(
            "CREATE TABLE atualizador.arquivos (id serial NOT NULL, arq_nome_arquivo varchar(200), "
            "arq_arquivo bytea, arq_versao varchar(20), arq_data_hora timestamp DEFAULT now(), arq_crc varchar(20), "
            "CONSTRAINT pk_arquivos PRIMARY KEY (id))"));
        entregaAoAdmin(QStringLiteral("atualizador.arquivos"));
    }
    // Tested apart from the schema, so a database that has the schema without this table still
    // gets it. Its foreign key needs atualizador.arquivos to exist first.
    if (!ExisteTabelaFB(QStringLiteral("arquivo_fracao")))
    {
        AtualizaSQL(QStringLiteral(
            "CREATE TABLE atualizador.arquivo_fracao (id serial NOT NULL, id_arquivo integer NOT NULL, "
            "arq_fra_nome_arquivo varchar(200), arq_fra_arquivo bytea, arq_fra_md5 text, "
            "CONSTRAINT pk_arquivo_fracao PRIMARY KEY (id), "
            "CONSTRAINT arquivo_fracao_fk_arquivos FOREIGN KEY (id_arquivo) REFERENCES atualizador.arquivos(id) "
            "ON UPDATE CASCADE ON DELETE CASCADE)"));
        entregaAoAdmin(QStringLiteral("atualizador.arquivo_fracao"));
    }

    carregaTraducao();

    if (!KivoDesenvolvimento)
    {
        if (EtapasInicio().verificaVersao)
            EtapasInicio().verificaVersao(aviso);
        else if (aviso.linha)
            aviso.linha(QStringLiteral("A verificação de nova versão não está disponível nesta versão do sistema."));
    }

    // Set before RodaPermissao, which may open windows: a connection lost from here on is reported
    // and retried.
    fIniciado = true;
    RodaPermissao();
}

void TDM::carregaTraducao()
{
    if (!unConnAux->connected())
        unConnAux->connect();
    // Reads only: a transaction left open here would swallow the commit of every guard that joins it later.
    const TDBResult t =
        unConnAux->exec(QStringLiteral("SELECT 1 FROM pg_class WHERE relname = 'arquivo' AND relkind = 'r'"));
    // Without the table, opening qrLayout would raise an error; the built-in texts stay.
    if (t.isEmpty())
        return;
    qrLayout->close();
    qrLayout->setParam(QStringLiteral("id"), 1);
    qrLayout->open();
    if (qrLayout->isEmpty())
        return;
    // QTranslator::load uses these bytes in place without copying them, so traducao must stay
    // unchanged while the translator is installed.
    traducao = qrLayout->fieldByName(QStringLiteral("arq_arquivo")).asBytes();
    if (traducao.isEmpty() || !QCoreApplication::instance())
        return;
    auto *tradutor = new QTranslator(QCoreApplication::instance());
    if (tradutor->load(reinterpret_cast<const uchar *>(traducao.constData()), int(traducao.size())))
        QCoreApplication::installTranslator(tradutor);
    else
        delete tradutor;
}

// Tests each part again, because bootstrap calls it when either is missing: with public present
// and usuario absent, only the second block runs.
void TDM::ConfiguraBD()
{
    if (!ExisteSchema(QStringLiteral("public")))
    {
        AtualizaSQL(QStringLiteral("CREATE SCHEMA public AUTHORIZATION postgres"));
        AtualizaSQL(QStringLiteral("COMMENT ON SCHEMA public IS 'standard public schema'"));
        AtualizaSQL(QStringLiteral("GRANT ALL ON SCHEMA public TO postgres"));
        AtualizaSQL(QStringLiteral("GRANT ALL ON SCHEMA public TO public"));
    }
    if (!ExisteTabelaFB(QStringLiteral("USUARIO")))
    {
        AtualizaSQL(QStringLiteral(
            "CREATE TABLE public.usuario (id integer NOT NULL, usr_nome varchar(60) NOT NULL, "
            "usr_login varchar(30) NOT NULL, usr_senha varchar(36) NOT NULL, usr_ativo boolean DEFAULT true, "
            "usr_master boolean DEFAULT false, id_pessoa integer, bd integer, "
            "CONSTRAINT pk_usuario PRIMARY KEY (id), CONSTRAINT unique_usuario UNIQUE (usr_login)) WITHOUT OIDS"));
        // The password is an installation setting; it goes to the server only inside md5().
        AtualizaSQL(QStringLiteral("INSERT INTO public.usuario (id, usr_nome, usr_login, usr_senha, usr_ativo, "
                                   "usr_master, id_pessoa, bd) VALUES (1, 'Administrador', 'admin', md5(:senha), true, "
                                   "true, NULL, 0)"),
                    false, nullptr, {{QStringLiteral("senha"), Instalacao::SenhaPadraoAdministrador()}});
        // Inside the branch that has just created the table, so later starts leave the server's
        // role alone.
        alinhaPapelAdministrador(*unConn, *unConnAux);
    }
}

// False also covers a query that failed. The name is lower-cased because PostgreSQL folds unquoted
// names that way.
bool TDM::ExisteSchema(const QString &schema)
{
    try
    {
        const TDBResult r =
            unConnAux->exec(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = :nome"),
                            {{QStringLiteral("nome"), schema.toLower()}});
        return !r.isEmpty();
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// Looks in every schema but the system's two: USUARIO finds public.usuario and arquivo_fracao
// finds atualizador.arquivo_fracao. As in ExisteSchema, a failed query answers false.
bool TDM::ExisteTabelaFB(const QString &tabela)
{
    try
    {
        const TDBResult r =
            unConnAux->exec(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_name = :nome "
                                           "AND table_schema NOT IN ('pg_catalog', 'information_schema')"),
                            {{QStringLiteral("nome"), tabela.toLower()}});
        return !r.isEmpty();
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// One missing table is enough for first-installation mode. The main window comes before the
// maintenance window, and the flag is already set when the latter opens.
void TDM::RodaPermissao()
{
    if (ExisteTabelaFB(QStringLiteral("PERMISSAO")) && ExisteTabelaFB(QStringLiteral("USUARIO_PERMISSAO")))
        return;
    TEtapasInicio &e = EtapasInicio();
    if (e.criaPrincipal)
        e.criaPrincipal();
    // Without a maintenance window the caller learns of it through the flag and says so.
    primeiraInstalacao = true;
    if (e.abreManutencaoPrimeiraInstalacao)
        e.abreManutencaoPrimeiraInstalacao();
}

// Asks the database again on each call while a user is logged in. A user with no default company
// keeps the current EmpresaID, which is 1 after bootstrap.
int TDM::getEmpresa()
{
    if (UserID == 0)
        return EmpresaID;
    const QString v =
        fRetornaValor(QStringLiteral("usuario_empresa"), QStringLiteral("id_empresa"),
                      QStringLiteral("id_usuario = %1 AND usu_emp_padrao = true").arg(UserID), QString(), unConnAux);
    if (!v.isEmpty())
        EmpresaID = v.toInt();
    return EmpresaID;
}

// UserID must be set before getEmpresa, which returns early on 0 and filters by it.
void TDM::ConfiguraUser(int iCodigo, const QString &sNome)
{
    UserID = iCodigo;
    UserName = sNome;
    getEmpresa();
}

void TDM::unConnError(const EDatabaseError &)
{
    // fReconectando stops re-entry: an error raised by the attempt itself, or while the message is
    // showing, returns here.
    if (fReconectando || !fIniciado || !avisaDesconexao)
        return;
    // If unConn is still connected, the error came from a statement and not from a lost
    // connection.
    if ((LoginAberto() && LoginAberto()()) || unConn->connected())
        return;
    fReconectando = true;
    Mensagem(QStringLiteral("Desconectado"), MsgError);
    try
    {
        // With a transaction open, the connection is left as it is.
        if (!unConn->inTransaction())
        {
            unConn->disconnect();
            unConn->connect();
        }
    }
    catch (const std::exception &)
    {
        // one attempt only; the operation that failed still reports its error
    }
    fReconectando = false;
}
