// uAtualizadorStore: the update store, its receipt and the support upload.
#include "updater/uAtualizadorStore.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/uInstalaVerificado.h"
#include "core/uRotinas.h"
#include "reports/ReportStore.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QFileInfo>

namespace
{
// ---- creation --------------------------------------------------------------------------------------------------

bool existe(TDBConnection &c, const QString &sql, const TDBParams &params)
{
    // The rows themselves are ignored: one row means present, none means absent. The callers in
    // this namespace and CriaStore therefore select a constant 1 and put the whole condition in
    // the WHERE clause.
    return !c.exec(sql, params).isEmpty();
}

// The schema name is fixed in the query, so a table of the same name in another schema does not
// count. The name must be in lower case, as PostgreSQL stores unquoted names.
bool existeTabela(TDBConnection &c, const QString &tabela)
{
    return existe(c,
                  QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'atualizador' "
                                 "AND table_name = :t"),
                  {{QStringLiteral("t"), tabela}});
}

// Gives false for a missing table as well as for a missing column. CriaStore therefore asks about
// a column only after the step that makes its table.
bool existeColuna(TDBConnection &c, const QString &tabela, const QString &coluna)
{
    return existe(c,
                  QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = 'atualizador' "
                                 "AND table_name = :t AND column_name = :c"),
                  {{QStringLiteral("t"), tabela}, {QStringLiteral("c"), coluna}});
}

// Each step in a transaction of its own, as ExecutaScript runs it: a failure leaves nothing half made.
void executa(TDBConnection &c, const QString &script)
{
    // The commit is the last step, so an exception from execScript leaves this scope with the
    // transaction uncommitted. Because no step shares a transaction with the next, the ones
    // finished earlier stay in place when a later one fails.
    TDBTransaction tx(c);
    c.execScript(script);
    tx.commit();
}

// Both %1 marks take the same table name. The name goes into the SQL as plain text, not as a bound
// value, so pass only constant names from the code. The role admin has to exist in the database,
// or the whole script of that step fails.
QString donoEPermissoes(const QString &tabela)
{
    return QStringLiteral("ALTER TABLE atualizador.%1 OWNER TO admin;\n"
                          "GRANT ALL ON TABLE atualizador.%1 TO admin;\n")
        .arg(tabela);
}

// The fraction checksum: the same text the schema installer of the main program runs, so whoever installs it
// first installs the one trigger (BEFORE INSERT OR UPDATE).
QString textoCatalogo(TSchemaKind tipo, const QString &nome)
{
    // An entry counts only when the name matches and carried() is true. Finding none throws, so
    // that the caller never runs a script with an empty or partial definition.
    for (const TSchemaEntry &e : TSchemaCatalogue::builtIn().entries(tipo))
        if (e.name == nome && e.carried())
            return e.ddl;
    throw EAtualizador(QStringLiteral("O texto do esquema não traz %1.").arg(nome));
}

void criaGatilhoFracao(TDBConnection &c)
{
    // The trigger is looked up by schema, table and trigger name together, since PostgreSQL lets
    // different tables have triggers of the same name. When it exists, neither the function nor
    // the trigger is touched, whichever program put it there.
    const bool existeGatilho = existe(c,
                                      QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class r ON r.oid = t.tgrelid "
                                                     "JOIN pg_namespace n ON n.oid = r.relnamespace "
                                                     "WHERE n.nspname = 'atualizador' AND r.relname = 'arquivo_fracao' "
                                                     "AND t.tgname = 'tr_arquivo_fracao_bi'"),
                                      {});
    if (existeGatilho)
        return;
    // The function comes before the trigger because CREATE TRIGGER needs the function to exist.
    // Both go in one script, and so in one transaction: there is never a function committed here
    // without its trigger.
    executa(c, textoCatalogo(skFunction, QStringLiteral("fn_arquivo_fracao_bi")) + QStringLiteral(";\n") +
                   textoCatalogo(skTrigger, QStringLiteral("tr_arquivo_fracao_bi")));
}

// ---- files -----------------------------------------------------------------------------------------------------

QByteArray leArquivo(const QString &caminho)
{
    // An unreadable file throws instead of giving an empty array, which a caller could not tell
    // from a file that is really empty. The whole content is held in memory.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EAtualizador(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    return f.readAll();
}

// libpq quoting of one conninfo value (libpq manual, "Connection Strings": single quotes, \' and \\ inside).
QString aspasConninfo(const QString &v)
{
    // Backslashes must be doubled before the quotes are escaped. With a'b the right order gives
    // 'a\'b'. In the other order the backslash added for the quote would be doubled too, giving
    // 'a\\'b', where the value ends after the backslash and the rest is read as another setting.
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}
} // namespace

// Replaces the last extension with the number, padded to at least three digits: setup.exe with 1
// gives setup.001, a.b.zip with 12 gives a.b.012, and a name without a dot just gains the number.
// Three is a minimum width, so 1000 gives setup.1000. setup.exe and setup.dll give the same
// fraction names; id_arquivo is what keeps their rows apart.
QString NomeFracao(const QString &nomeArquivo, int numero)
{
    const int ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto >= 0 ? nomeArquivo.left(ponto) : nomeArquivo;
    return base + QLatin1Char('.') + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

// The two known exception types carry their text as a QString, so they are tried first through
// dynamic_cast. Any other exception falls back to what(), read as UTF-8.
QString MensagemFalhaRecebimento(const std::exception &e)
{
    const auto *db = dynamic_cast<const EDatabaseError *>(&e);
    const auto *at = dynamic_cast<const EAtualizador *>(&e);
    const QString texto = db ? db->message() : at ? at->mensagem() : QString::fromUtf8(e.what());
    return QStringLiteral("Falhou. Tente novamente! \r") + texto;
}

// Builds the connection string that FracoesPendentes hands to dblink. With hostaddr libpq connects
// to the numeric address without a name lookup; with host it resolves the name first. Text values
// pass through aspasConninfo, so a space or quote in a password cannot end the value early. The
// port is a number and needs no quoting.
QString ConninfoDblink(const TConexaoWeb &web, bool porEndereco)
{
    QStringList partes;
    partes << (porEndereco ? QStringLiteral("hostaddr=") + aspasConninfo(web.endereco)
                           : QStringLiteral("host=") + aspasConninfo(web.host));
    partes << QStringLiteral("dbname=") + aspasConninfo(web.banco);
    partes << QStringLiteral("client_encoding=LATIN1");
    partes << QStringLiteral("user=") + aspasConninfo(web.usuario);
    partes << QStringLiteral("password=") + aspasConninfo(web.senha);
    partes << QStringLiteral("port=") + QString::number(web.porta);
    return partes.join(QLatin1Char(' '));
}

// Reports nothing to the caller: afterwards the destination either holds the complete scrambled
// copy or does not exist. The two paths must differ, because the destination is removed before the
// source is opened.
void EncriptaArquivo(const QString &origem, const QString &destino, quint16 chave)
{
    // An old copy never stands for a template that is gone.
    QFile::remove(destino);
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = entrada.readAll();
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile saida(destino);
    // QFile buffers its writes, so a full disk may show only at the flush; that is why both the
    // byte count and the flush are checked. The count is compared with the size of the input,
    // which relies on ScrambleTemplate keeping the length.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        saida.write(ScrambleTemplate(bytes, chave)) != bytes.size() || !saida.flush())
    {
        // The file is closed before it is removed, since Windows does not delete a file that is
        // still open.
        saida.close();
        QFile::remove(destino);
    }
}

TAtualizadorStore::TAtualizadorStore(TDBConnection &local, TDBConnection &web, TConexaoWeb conexao)
    : fLocal(local), fWeb(web), fConexao(std::move(conexao))
{}

// Can be run again at any time: each step first asks the catalogue whether its object exists and
// does nothing when it does. The order matters, because arquivo_fracao and arquivo_video have
// foreign keys to arquivos, and the triggers need their tables. A run that stopped halfway resumes
// at the first object that is absent.
void TAtualizadorStore::CriaStore(TDBConnection &c)
{
    if (!existe(c, QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = 'atualizador'"), {}))
        executa(c, QStringLiteral("CREATE SCHEMA atualizador AUTHORIZATION postgres;\n"
                                  "COMMENT ON SCHEMA atualizador IS 'standard public schema';\n"
                                  "GRANT ALL ON SCHEMA atualizador TO admin;\n"));
    // The id is a serial, yet the receipt inserts rows with the id given by the update database,
    // so that the same file has the same number on both sides.
    if (!existeTabela(c, QStringLiteral("arquivos")))
        executa(c, QStringLiteral("CREATE TABLE atualizador.arquivos (id serial NOT NULL, "
                                  "arq_nome_arquivo varchar(200), arq_arquivo bytea, arq_versao varchar(20), "
                                  "arq_data_hora timestamp DEFAULT now(), arq_md5 text, "
                                  "CONSTRAINT pk_arquivos PRIMARY KEY (id));\n") +
                       donoEPermissoes(QStringLiteral("arquivos")));
    // A store made by an older start-up of the main program may lack the checksum column.
    if (!existeColuna(c, QStringLiteral("arquivos"), QStringLiteral("arq_md5")))
        executa(c, QStringLiteral("ALTER TABLE atualizador.arquivos ADD arq_md5 text"));
    // The trigger fills arq_md5 only when the row has content and the checksum is NULL. So writing
    // NULL asks the server to compute it, writing a value keeps that value, and a row without
    // content stays at NULL. preparaLinhaLocal, MontaArquivo and the last step of RecebeArquivo
    // all depend on these three cases.
    if (!existe(c,
                QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class r ON r.oid = t.tgrelid "
                               "JOIN pg_namespace n ON n.oid = r.relnamespace WHERE n.nspname = 'atualizador' "
                               "AND r.relname = 'arquivos' AND t.tgname = 'tr_arquivos_bi_bu'"),
                {}))
        executa(c, QStringLiteral("CREATE OR REPLACE FUNCTION atualizador.fn_arquivos_bi_bu() RETURNS trigger AS\n"
                                  "$body$\nBEGIN\n"
                                  "  IF new.arq_arquivo IS NOT NULL AND new.arq_md5 IS NULL THEN\n"
                                  "    new.arq_md5 := md5(new.arq_arquivo);\n"
                                  "  END IF;\n  RETURN new;\nEND;\n$body$\n"
                                  "LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER COST 100;\n"
                                  "CREATE TRIGGER tr_arquivos_bi_bu BEFORE INSERT OR UPDATE ON atualizador.arquivos "
                                  "FOR EACH ROW EXECUTE PROCEDURE atualizador.fn_arquivos_bi_bu();\n"));
    // ON DELETE CASCADE removes a file's fractions together with its row in arquivos. The foreign
    // key also means that the row in arquivos must exist before the first fraction is stored,
    // which preparaLinhaLocal sees to.
    if (!existeTabela(c, QStringLiteral("arquivo_fracao")))
        executa(c, QStringLiteral("CREATE TABLE atualizador.arquivo_fracao (id serial NOT NULL, "
                                  "id_arquivo integer NOT NULL, arq_fra_nome_arquivo varchar(200), "
                                  "arq_fra_arquivo bytea, arq_fra_md5 text, "
                                  "CONSTRAINT pk_arquivo_fracao PRIMARY KEY (id));\n") +
                       donoEPermissoes(QStringLiteral("arquivo_fracao")) +
                       QStringLiteral("ALTER TABLE atualizador.arquivo_fracao ADD CONSTRAINT "
                                      "arquivo_fracao_fk_arquivos FOREIGN KEY (id_arquivo) REFERENCES "
                                      "atualizador.arquivos (id) ON UPDATE CASCADE ON DELETE CASCADE;\n"));
    criaGatilhoFracao(c);
    // PostgreSQL's dblink module, as an extension (it needs a role allowed to create it).
    if (!existe(c,
                QStringLiteral("SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n "
                               "ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND p.proname = 'dblink'"),
                {}))
    {
        // The same text is executed and shown in the error message, so the administrator is asked
        // to run exactly what failed here.
        const QString comando = QStringLiteral("CREATE EXTENSION IF NOT EXISTS dblink WITH SCHEMA public");
        try
        {
            // When this fails, the steps before it are already committed and the ones for
            // arquivo_video below are not reached. Once the extension is there, another call of
            // CriaStore skips what exists and makes the rest.
            executa(c, comando);
        }
        catch (const EDatabaseError &)
        {
            // Usually a role that may not create extensions: only the database's administrator can do it.
            throw EAtualizador(QStringLiteral("A extensão dblink não está instalada neste banco de dados e o usuário "
                                              "da conexão não pode criá-la.\rPeça ao administrador do banco de dados "
                                              "que execute, no banco %1:\r%2;")
                                   .arg(c.database(), comando));
        }
    }
    // Unlike the other two tables, id is a plain integer without a sequence: the caller has to
    // supply it, and VerificaVideos uses the id the video has in the update database.
    if (!existeTabela(c, QStringLiteral("arquivo_video")))
        executa(c, QStringLiteral("CREATE TABLE atualizador.arquivo_video (id integer NOT NULL, "
                                  "id_arquivo integer NOT NULL, arq_video_titulo varchar(100) NOT NULL, "
                                  "arq_video_tela varchar(100), arq_video_tags varchar(100), "
                                  "CONSTRAINT pk_arquivo_video PRIMARY KEY (id));\n") +
                       donoEPermissoes(QStringLiteral("arquivo_video")) +
                       QStringLiteral("ALTER TABLE atualizador.arquivo_video ADD CONSTRAINT "
                                      "arquivo_video_fk_arquivos FOREIGN KEY (id_arquivo) REFERENCES "
                                      "atualizador.arquivos (id) ON UPDATE CASCADE ON DELETE CASCADE;\n"));
    // The default of false applies to the rows already there, so files stored before this column
    // existed count as not being videos.
    if (!existeColuna(c, QStringLiteral("arquivos"), QStringLiteral("arq_video")))
        executa(c, QStringLiteral("ALTER TABLE atualizador.arquivos ADD arq_video boolean not null default false"));
    if (!existeColuna(c, QStringLiteral("arquivo_video"), QStringLiteral("arq_video_teladfm")))
        executa(c, QStringLiteral("ALTER TABLE atualizador.arquivo_video ADD arq_video_teladfm varchar(100)"));
}

// ---- receipt ---------------------------------------------------------------------------------------------------

TAtualizadorStore::TLinhaWeb TAtualizadorStore::linhaWeb(int idArquivo)
{
    // The table is arquivo in the update database and arquivos in the local one; the fraction and
    // video tables have the same name on both sides. Check which connection a query runs on before
    // changing a table name.
    const TDBResult r = fWeb.exec(QStringLiteral("SELECT * FROM atualizador.arquivo WHERE id = :id"),
                                  {{QStringLiteral("id"), idArquivo}});
    // A missing id throws here. RecebeArquivo makes this call before its first local write, so a
    // wrong id leaves the local store unchanged.
    if (r.isEmpty())
        throw EAtualizador(QStringLiteral("O arquivo %1 não existe no banco de atualizações.").arg(idArquivo));
    return {r.value(0, QStringLiteral("arq_nome_arquivo")).toString(),
            r.value(0, QStringLiteral("arq_versao")).toString(), r.value(0, QStringLiteral("arq_data_hora")),
            r.value(0, QStringLiteral("arq_md5")).toString()};
}

// Makes sure the parent row exists and marks the receipt as begun. The name is written only when
// the row is new; an existing row keeps its own, and that local name is what MontaArquivo later
// uses to choose how the content is handled.
void TAtualizadorStore::preparaLinhaLocal(int idArquivo, TTipo tipo, const TLinhaWeb &web)
{
    TDBTransaction tx(fLocal);
    const TDBParams id{{QStringLiteral("id"), idArquivo}};
    if (fLocal.exec(QStringLiteral("SELECT 1 FROM atualizador.arquivos WHERE id = :id"), id).isEmpty())
        fLocal.exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo) VALUES (:id, :nome)"),
                    {{QStringLiteral("id"), idArquivo}, {QStringLiteral("nome"), web.nome}});
    // An emptied checksum is recomputed from the content the row holds: until the receipt ends it is the
    // checksum of the previous content.
    if (tipo == tpVideo)
        fLocal.exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_md5 = NULL, arq_versao = :v, "
                                   "arq_data_hora = :d WHERE id = :id"),
                    {{QStringLiteral("v"), web.versao}, {QStringLiteral("d"), web.dataHora}, id[0]});
    else
        fLocal.exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_md5 = NULL WHERE id = :id"), id);
    tx.commit();
}

// A fraction is pending when the local store has no row with the same id and the same checksum. A
// NULL checksum on either side never compares as equal, so that fraction is pending too. If the
// web has 7, 8 and 9, and locally 7 matches, 8 differs and 9 is absent, the result is 8 and 9.
// This is what lets an interrupted receipt go on from where it stopped.
QVector<int> TAtualizadorStore::FracoesPendentes(int idArquivo, TTipo tipo)
{
    // The comparison runs inside the local server: only ids and checksums cross, never fraction bytes. The
    // connection string and the id are bound; the remote query is a constant.
    const TDBResult r = fLocal.exec(
        QStringLiteral("SELECT web.id FROM public.dblink(:conninfo, "
                       "'SELECT id, id_arquivo, arq_fra_nome_arquivo, arq_fra_md5 FROM atualizador.arquivo_fracao') "
                       "AS web(id INTEGER, id_arquivo INTEGER, arq_fra_nome_arquivo VARCHAR(200), arq_fra_md5 TEXT) "
                       "WHERE web.id_arquivo = :id AND NOT EXISTS (SELECT 1 FROM atualizador.arquivo_fracao loc "
                       "WHERE loc.id = web.id AND loc.arq_fra_md5 = web.arq_fra_md5) ORDER BY web.id"),
        {{QStringLiteral("conninfo"), ConninfoDblink(fConexao, tipo == tpVideo)}, {QStringLiteral("id"), idArquivo}});
    QVector<int> ids;
    for (int i = 0; i < r.rows.size(); ++i)
        ids << r.value(i, QStringLiteral("id")).toInt();
    return ids;
}

// Stores a fraction under the id it has in the update database, which the comparison in
// FracoesPendentes depends on. The row in arquivos for idArquivo must already exist because of the
// foreign key.
void TAtualizadorStore::gravaFracao(int idFracao, int idArquivo, const QString &nome, const QByteArray &bytes)
{
    TDBTransaction tx(fLocal);
    const TDBParams p{{QStringLiteral("id"), idFracao},
                      {QStringLiteral("arq"), idArquivo},
                      {QStringLiteral("nome"), nome},
                      {QStringLiteral("b"), bytes}};
    // The checksum is cleared in the same statement that replaces the bytes, so the one of the old
    // content cannot remain beside the new content and make the fraction look up to date.
    const TDBResult r = fLocal.exec(QStringLiteral("UPDATE atualizador.arquivo_fracao SET id_arquivo = :arq, "
                                                   "arq_fra_nome_arquivo = :nome, arq_fra_arquivo = :b, "
                                                   "arq_fra_md5 = NULL WHERE id = :id"),
                                    p);
    // No row changed means that the id is new here, so the same parameters go into an INSERT.
    // Trying the UPDATE first saves a separate query for existence.
    if (r.rowsAffected == 0)
        fLocal.exec(QStringLiteral("INSERT INTO atualizador.arquivo_fracao (id, id_arquivo, arq_fra_nome_arquivo, "
                                   "arq_fra_arquivo) VALUES (:id, :arq, :nome, :b)"),
                    p);
    tx.commit();
}

// The steps build on each other: the local row must exist before its fractions, stale fractions
// must go before the join, and the version is written last. An exception at any point skips the
// steps after it, while the transactions committed before it remain. Calling again fetches only
// what is still pending.
void TAtualizadorStore::RecebeArquivo(int idArquivo, TTipo tipo, const TProgresso &progresso)
{
    etapa(QStringLiteral("Aguarde! Conectando web..."));
    // Read once at the start: the version, date and checksum written at the end are these values,
    // not a second reading.
    const TLinhaWeb web = linhaWeb(idArquivo);
    preparaLinhaLocal(idArquivo, tipo, web);

    etapa(QStringLiteral("Aguarde! Verificando Total de Arquivos..."));
    // Local fractions the update database no longer has would end up inside the joined file.
    const TDBResult remotas =
        fWeb.exec(QStringLiteral("SELECT id FROM atualizador.arquivo_fracao WHERE id_arquivo = :id ORDER BY id"),
                  {{QStringLiteral("id"), idArquivo}});
    QVector<QVariant> idsRemotos;
    for (int i = 0; i < remotas.rows.size(); ++i)
        idsRemotos << remotas.value(i, QStringLiteral("id"));
    const TDBResult locais =
        fLocal.exec(QStringLiteral("SELECT id FROM atualizador.arquivo_fracao WHERE id_arquivo = :id"),
                    {{QStringLiteral("id"), idArquivo}});
    // Compares ids only, because a fraction with changed content is found by its checksum
    // afterwards. This happens when a file is sent again, since the upload deletes the old
    // fractions and inserts new rows with new ids. Each removal commits by itself.
    for (int i = 0; i < locais.rows.size(); ++i)
        if (const QVariant idLocal = locais.value(i, QStringLiteral("id")); !idsRemotos.contains(idLocal))
        {
            TDBTransaction tx(fLocal);
            fLocal.exec(QStringLiteral("DELETE FROM atualizador.arquivo_fracao WHERE id = :id"),
                        {{QStringLiteral("id"), idLocal}});
            tx.commit();
        }

    const int maximo = idsRemotos.size();
    etapa(QStringLiteral("Aguarde! Verificando Arquivos Pendentes..."));
    const QVector<int> pendentes = FracoesPendentes(idArquivo, tipo);
    // Fractions already stored count as done. With 10 on the web and 3 pending, the progress
    // starts at 7 of 10 and reaches 10 of 10 after the third one. With none pending it starts at
    // its maximum and the loop does not run.
    int posicao = maximo - pendentes.size();
    if (progresso)
        progresso(posicao, maximo);
    for (int idFracao : pendentes)
    {
        // Only ids were listed so far; the bytes are fetched one fraction per query, so this loop
        // holds a single fraction at a time instead of the whole file.
        const TDBResult f = fWeb.exec(QStringLiteral("SELECT id_arquivo, arq_fra_nome_arquivo, arq_fra_arquivo "
                                                     "FROM atualizador.arquivo_fracao WHERE id_arquivo = :arq "
                                                     "AND id = :id"),
                                      {{QStringLiteral("arq"), idArquivo}, {QStringLiteral("id"), idFracao}});
        // The fraction was listed a moment ago, so an empty result means that the file was
        // replaced during the receipt. Going on would join an incomplete file, and the receipt
        // stops instead.
        if (f.isEmpty())
            throw EAtualizador(QStringLiteral("A fração %1 saiu do banco de atualizações.").arg(idFracao));
        // Committed one by one: a receipt that breaks off keeps every fraction already stored.
        gravaFracao(idFracao, idArquivo, f.value(0, QStringLiteral("arq_fra_nome_arquivo")).toString(),
                    f.value(0, QStringLiteral("arq_fra_arquivo")).toByteArray());
        if (progresso)
            progresso(++posicao, maximo);
    }

    // Runs even when nothing was pending, since an earlier receipt may have stored all the
    // fractions and stopped before the join. It throws when the content is refused, and then the
    // new version below is not written.
    MontaArquivo(idArquivo);

    if (tipo == tpArquivo)
    {
        // The only write of a program file's version, after its content.
        TDBTransaction tx(fLocal);
        // The checksum is given as a value, so the trigger on arquivos does not recompute it. For
        // a package of reports this matters: its content is never joined into arq_arquivo, and the
        // row takes the checksum announced for the package.
        fLocal.exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_versao = :v, arq_data_hora = :d, "
                                   "arq_md5 = :m WHERE id = :id"),
                    {{QStringLiteral("v"), web.versao},
                     {QStringLiteral("d"), web.dataHora},
                     {QStringLiteral("m"), web.md5},
                     {QStringLiteral("id"), idArquivo}});
        tx.commit();
    }
}

// The signature is a file of its own in the update database, named after the file plus .sig, for
// example setup.exe.sig. It is received first, so it is already stored by the time the file itself
// gets its new version. If its receipt throws, the receipt of the file does not begin.
void TAtualizadorStore::RecebeArquivoComAssinatura(int idArquivo, const TProgresso &progresso)
{
    const QString nome = linhaWeb(idArquivo).nome;
    const TDBResult assinatura =
        fWeb.exec(QStringLiteral("SELECT id FROM atualizador.arquivo WHERE arq_nome_arquivo = :n"),
                  {{QStringLiteral("n"), nome + QStringLiteral(".sig")}});
    // Received without the progress callback, so the caller sees one progress running from start
    // to end, that of the main file.
    if (!assinatura.isEmpty())
        RecebeArquivo(assinatura.integer(0, QStringLiteral("id")), tpArquivo);
    RecebeArquivo(idArquivo, tpArquivo, progresso);
}

// Copies the descriptions of the videos from the update database and sorts the videos by whether
// their content is current. The ids returned, and those added to atualizados, are ids of
// arquivo_video; RecebeArquivo takes the id_arquivo instead. Pass null for atualizados when the
// current ones are of no interest.
QVector<int> TAtualizadorStore::VerificaVideos(QVector<int> *atualizados)
{
    const TDBResult web = fWeb.exec(QStringLiteral(
        "SELECT av.id, av.id_arquivo, av.arq_video_titulo, av.arq_video_tela, av.arq_video_tags, "
        "av.arq_video_teladfm, a.arq_nome_arquivo, a.arq_versao, a.arq_data_hora, a.arq_md5 FROM "
        "atualizador.arquivo a JOIN atualizador.arquivo_video av ON av.id_arquivo = a.id WHERE a.arq_video = true "
        "ORDER BY av.id"));
    QVector<int> desatualizados;
    for (int i = 0; i < web.rows.size(); ++i)
    {
        const auto v = [&](const char *c) { return web.value(i, QString::fromLatin1(c)); };
        // One transaction for each video, so the file row and its description are committed
        // together, and a failure in one video keeps those handled before it.
        TDBTransaction tx(fLocal);
        const TDBParams arq{{QStringLiteral("id"), v("id_arquivo")}};
        // The parent row is made first because arquivo_video refers to it. It gets neither content
        // nor checksum, so a video seen for the first time ends up among the outdated ones. A row
        // that exists is left alone here: its version and date change when the video is received.
        if (fLocal.exec(QStringLiteral("SELECT 1 FROM atualizador.arquivos WHERE id = :id"), arq).isEmpty())
            fLocal.exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo, arq_versao, "
                                       "arq_data_hora, arq_video) VALUES (:id, :n, :v, :d, true)"),
                        {arq[0],
                         {QStringLiteral("n"), v("arq_nome_arquivo")},
                         {QStringLiteral("v"), v("arq_versao")},
                         {QStringLiteral("d"), v("arq_data_hora")}});
        const TDBParams video{{QStringLiteral("id"), v("id")},
                              {QStringLiteral("arq"), v("id_arquivo")},
                              {QStringLiteral("t"), v("arq_video_titulo")},
                              {QStringLiteral("tela"), v("arq_video_tela")},
                              {QStringLiteral("tags"), v("arq_video_tags")},
                              {QStringLiteral("dfm"), v("arq_video_teladfm")}};
        // The description is rewritten on each call without comparing, so changes of title, screen
        // or tags arrive even when the video content is the same.
        const TDBResult r = fLocal.exec(QStringLiteral("UPDATE atualizador.arquivo_video SET id_arquivo = :arq, "
                                                       "arq_video_titulo = :t, arq_video_tela = :tela, arq_video_tags "
                                                       "= :tags, arq_video_teladfm = :dfm WHERE id = :id"),
                                        video);
        if (r.rowsAffected == 0)
            fLocal.exec(QStringLiteral("INSERT INTO atualizador.arquivo_video (id, id_arquivo, arq_video_titulo, "
                                       "arq_video_tela, arq_video_tags, arq_video_teladfm) VALUES (:id, :arq, :t, "
                                       ":tela, :tags, :dfm)"),
                        video);
        const QString md5Local =
            fLocal.exec(QStringLiteral("SELECT arq_md5 FROM atualizador.arquivos WHERE id = :id"), arq)
                .text(0, QStringLiteral("arq_md5"));
        tx.commit();
        // An empty local checksum is tested by itself, because it means that no content is stored.
        // With the comparison alone, a video with an empty checksum on both sides would count as
        // current.
        if (md5Local.isEmpty() || md5Local != v("arq_md5").toString())
            desatualizados << v("id").toInt();
        else if (atualizados)
            *atualizados << v("id").toInt();
    }
    return desatualizados;
}

// Turns the stored fractions into usable content in one of two ways, chosen by the local file
// name. A name that starts with "relatorios" is a package, and each fraction is a report template
// or a signature. For other names the fractions are pieces of one file, joined in the order of
// their ids and compared with the checksum of the update database.
void TAtualizadorStore::MontaArquivo(int idArquivo)
{
    etapa(QStringLiteral("Verificando integridade do arquivo atualizado!"));
    const TDBParams id{{QStringLiteral("id"), idArquivo}};
    const TDBResult linha =
        fLocal.exec(QStringLiteral("SELECT arq_nome_arquivo FROM atualizador.arquivos WHERE id = :id"), id);
    if (linha.isEmpty())
        throw EAtualizador(QStringLiteral("O arquivo %1 não está no banco local.").arg(idArquivo));
    const QString nome = linha.value(0, QStringLiteral("arq_nome_arquivo")).toString();
    const TDBResult fracoes = fLocal.exec(QStringLiteral("SELECT arq_fra_nome_arquivo, arq_fra_arquivo FROM "
                                                         "atualizador.arquivo_fracao WHERE id_arquivo = :id "
                                                         "ORDER BY id"),
                                          id);

    if (nome.toLower().startsWith(QLatin1String("relatorios")))
    {
        // Templates go, still scrambled, to the report of the id the fraction is named after, each only once its
        // signature ("<id>.fr3.sig") verifies; a refused one leaves the report's template as it was.
        QMap<QString, QByteArray> assinaturas;
        // The signatures are collected in a pass of their own, so a template finds its signature
        // whatever the order of the two rows. Removing the four characters of .sig gives the
        // template's name: 12.fr3.sig is stored under 12.fr3. Lower case on both sides makes the
        // match ignore case.
        for (int i = 0; i < fracoes.rows.size(); ++i)
        {
            const QString n = fracoes.value(i, QStringLiteral("arq_fra_nome_arquivo")).toString();
            if (n.endsWith(QLatin1String(".sig"), Qt::CaseInsensitive))
                assinaturas.insert(n.chopped(4).toLower(),
                                   fracoes.value(i, QStringLiteral("arq_fra_arquivo")).toByteArray());
        }
        const QString certificado = CertificadoPublicador();
        QStringList recusados;
        for (int i = 0; i < fracoes.rows.size(); ++i)
        {
            const QString nomeFracao = fracoes.value(i, QStringLiteral("arq_fra_nome_arquivo")).toString();
            if (nomeFracao.endsWith(QLatin1String(".sig"), Qt::CaseInsensitive))
                continue;
            // The report id is the part before the first dot, so 12.fr3 belongs to report 12. A
            // name that does not start with a number fails at toInt further down and ends in
            // ERelatorioAusente.
            const QString idRel = nomeFracao.section(QLatin1Char('.'), 0, 0);
            const QByteArray embaralhado = fracoes.value(i, QStringLiteral("arq_fra_arquivo")).toByteArray();
            const auto assinatura = assinaturas.constFind(nomeFracao.toLower());
            // The signature is checked against the output of ScrambleTemplate, while the bytes
            // stored below are the ones received. An absent signature is passed as nullopt and
            // must give a non-empty reason, because the code after this test dereferences
            // assinatura.
            const QString motivo = VerificaBytesAssinados(
                nomeFracao, ScrambleTemplate(embaralhado),
                assinatura == assinaturas.cend() ? std::nullopt : std::optional<QByteArray>(*assinatura), certificado);
            if (!motivo.isEmpty())
            {
                // A refused template does not stop the others: its reason is kept, the loop goes
                // on, and all the reasons are thrown together after the last fraction. The
                // templates accepted are committed by then.
                recusados << motivo;
                continue;
            }
            // Each report has its own transaction. Unlike a refusal, a report id that is not a
            // number or is not found ends the loop at once; the templates stored before it stay,
            // and the later ones are not looked at.
            TDBTransaction tx(fLocal);
            bool ok = false;
            const int n = idRel.toInt(&ok);
            if (!ok || !GravaModeloRelatorio(fLocal, n, embaralhado, *assinatura))
                throw ERelatorioAusente(QStringLiteral("Não encontrou o ID ") + idRel +
                                        QStringLiteral(" na tabela de relatorios, atualize e execute o KivoZunt "
                                                       "primeiramente! \r\nAtualização interrompida."));
            tx.commit();
        }
        // Throwing keeps RecebeArquivo from writing the new version, so a package with even one
        // refused template does not count as received.
        if (!recusados.isEmpty())
            throw EAtualizador(recusados.join(QStringLiteral("\r")));
        return;
    }

    // Joined in the order of the query, by id. The upload inserts the fractions one after the
    // other without giving an id, so ascending ids are the order of the pieces in the file.
    QByteArray inteiro;
    for (int i = 0; i < fracoes.rows.size(); ++i)
        inteiro += fracoes.value(i, QStringLiteral("arq_fra_arquivo")).toByteArray();
    // Asked for before the transaction opens, so a file that has left the update database throws
    // without touching the local content.
    const QString md5Web = linhaWeb(idArquivo).md5;
    {
        // The joined file stays only when the server's checksum of it equals the update database's.
        TDBTransaction tx(fLocal);
        // Writing NULL makes the trigger compute the checksum from the new bytes, and RETURNING
        // gives the value after the trigger has run. The comparison therefore covers what the
        // server stored, not just what was sent to it. A difference throws before the commit, and
        // the previous content remains.
        const TDBResult r = fLocal.exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_arquivo = :b, "
                                                       "arq_md5 = NULL WHERE id = :id RETURNING arq_md5"),
                                        {{QStringLiteral("b"), inteiro}, id[0]});
        if (r.isEmpty() || r.value(0, QStringLiteral("arq_md5")).toString() != md5Web)
            throw EAtualizador(QStringLiteral("O arquivo recebido não confere com o do banco de atualizações "
                                              "(MD5 diferente)."));
        tx.commit();
    }
    // Tests for ".ini" anywhere in the name, not only at its end. The joined file is already
    // committed here, so a failure in gravaTraducao leaves it stored.
    if (nome.toLower().contains(QLatin1String(".ini")))
        gravaTraducao(inteiro);
}

// Puts the content of a received translation file in place of the entry stored earlier, through
// SubstituiArquivoBanco. It has its own transaction and must be called only after the content has
// passed the checksum comparison in MontaArquivo.
void TAtualizadorStore::gravaTraducao(const QByteArray &conteudo)
{
    TDBTransaction tx(fLocal);
    TArquivoBanco traducao;
    traducao.idTipo = 11;
    traducao.conteudo = conteudo;
    traducao.idUsuario = 1;
    traducao.nome = QStringLiteral("TRADUÇÃO DEVEXPRESS");
    traducao.nomeTela = QStringLiteral("TODAS");
    traducao.componente = QStringLiteral("CXGRID");
    SubstituiArquivoBanco(fLocal, 1, traducao);
    tx.commit();
}

// ---- support upload --------------------------------------------------------------------------------------------

int TAtualizadorStore::idArquivoWeb(const QString &nome, bool &novo)
{
    // The file name is the key, compared exactly and with regard to case. EnviarArquivo converts
    // its name to lower case first, so sending Setup.exe and later setup.exe updates one row.
    const TDBResult r = fWeb.exec(QStringLiteral("SELECT id FROM atualizador.arquivo WHERE arq_nome_arquivo = :n"),
                                  {{QStringLiteral("n"), nome}});
    novo = r.isEmpty();
    if (!novo)
        return r.integer(0, QStringLiteral("id"));
    // The id is taken from the sequence before the row exists, because the caller needs it both
    // for the INSERT and for the fractions. A sequence does not go back on a rollback, so a failed
    // upload leaves a gap in the numbers, which does no harm.
    return fWeb.exec(QStringLiteral("SELECT nextval('atualizador.arquivo_id_seq'::regclass) AS id"))
        .integer(0, QStringLiteral("id"));
}

// Writes the row of the file and empties its fractions, then returns the id under which the new
// ones are to be sent. The caller must send them all afterwards: until the last one is in, the row
// has a checksum that its fractions do not match.
int TAtualizadorStore::anunciaArquivo(const QString &nome, const QString &versao, const QDateTime &momento,
                                      const QString &md5)
{
    bool novo = false;
    const int id = idArquivoWeb(nome, novo);
    // The row announces the new checksum before its fractions are replaced; a receiver in between joins an
    // incomplete file and refuses it at the checksum.
    TDBTransaction tx(fWeb);
    // Shared by both statements. The UPDATE has no use for :nome, since the row was found by that
    // name.
    const TDBParams p{{QStringLiteral("id"), id},
                      {QStringLiteral("nome"), nome},
                      {QStringLiteral("v"), versao},
                      {QStringLiteral("d"), momento.toString(Qt::ISODate)},
                      {QStringLiteral("m"), md5}};
    if (novo)
        fWeb.exec(QStringLiteral("INSERT INTO atualizador.arquivo (id, arq_nome_arquivo, arq_versao, arq_data_hora, "
                                 "arq_md5, arq_video) VALUES (:id, :nome, :v, CAST(:d AS timestamp(0)), :m, false)"),
                  p);
    else
        fWeb.exec(QStringLiteral("UPDATE atualizador.arquivo SET arq_versao = :v, arq_data_hora = "
                                 "CAST(:d AS timestamp(0)), arq_md5 = :m, arq_video = false WHERE id = :id"),
                  p);
    // In the same transaction as the new checksum, so no one reads the new checksum together with
    // the old fractions. For a new file it deletes nothing.
    fWeb.exec(QStringLiteral("DELETE FROM atualizador.arquivo_fracao WHERE id_arquivo = :id"),
              {{QStringLiteral("id"), id}});
    tx.commit();
    return id;
}

// No id is given, so the database assigns it. MontaArquivo joins by id, which means that the calls
// for one file have to be made in the order of its pieces and not in parallel.
void TAtualizadorStore::enviaFracao(int idArquivo, const QString &nome, const QByteArray &bytes)
{
    // Each fraction committed alone: an upload that breaks off keeps what it sent.
    TDBTransaction tx(fWeb);
    fWeb.exec(QStringLiteral("INSERT INTO atualizador.arquivo_fracao (id_arquivo, arq_fra_nome_arquivo, "
                             "arq_fra_arquivo) VALUES (:id, :nome, :b)"),
              {{QStringLiteral("id"), idArquivo}, {QStringLiteral("nome"), nome}, {QStringLiteral("b"), bytes}});
    tx.commit();
}

// The checks on the checksum and on opening the file come before anunciaArquivo, because that call
// already deletes the fractions of the previous upload. tamanhoFracao must be greater than zero,
// as the size is divided by it.
void TAtualizadorStore::EnviarArquivo(const QString &caminho, int tamanhoFracao, const QString &versao,
                                      const QString &md5, const TProgresso &progresso)
{
    // An MD5 in hexadecimal has 32 characters. Another length, such as an empty text after a
    // failed calculation, would announce a file that no receiver could accept.
    if (md5.size() != 32)
        throw EAtualizador(QStringLiteral("Não foi possível calcular o MD5 de %1: envio interrompido.").arg(caminho));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EAtualizador(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    const QString nome = QFileInfo(caminho).fileName().toLower();
    const int id = anunciaArquivo(nome, versao, QDateTime::currentDateTime(), md5);
    // Trunc(size / fraction) + 1 fractions: a size that is a multiple of the fraction ends with an empty one.
    const qint64 tamanho = arquivo.size();
    // With fractions of 400 bytes, a file of 1000 gives 1000 / 400 + 1 = 3 pieces of 400, 400 and
    // 200. A file of 800 also gives 3, of 400, 400 and 0. An empty file gives one empty piece, so
    // a file always has at least one fraction.
    const qint64 quantidade = tamanho / tamanhoFracao + 1;
    for (qint64 n = 1; n <= quantidade; ++n)
    {
        // The read continues where the previous one ended, so the loop goes through the file once
        // and holds one piece at a time. The numbers in the names start at 1.
        enviaFracao(id, NomeFracao(nome, int(n)), arquivo.read(tamanhoFracao));
        if (progresso)
            progresso(tamanho > 0 ? int(qRound(100.0 * double(arquivo.pos()) / double(tamanho))) : 100, 100);
    }
}

// Sends each template and its signature as two fractions of a single file. Here a fraction is a
// whole template and is not cut into pieces, so each must fit in one insert.
void TAtualizadorStore::EnviarPacoteRelatorios(const QVector<TModeloPacote> &modelos, const QDateTime &momento,
                                               const QString &md5)
{
    // The name must go on starting with "relatorios", since that is how MontaArquivo recognises a
    // package on the receiving side. The fixed name also means that each upload replaces the
    // package before it.
    const int id = anunciaArquivo(QStringLiteral("relatorioskivo.txt"), QStringLiteral("0.0.0.0"), momento, md5);
    for (const TModeloPacote &m : modelos)
    {
        // The receiving side takes the report id from the text before the first dot, so a template
        // for report 12 has to be called 12.fr3. Its signature is looked up under that same name
        // with .sig added.
        const QString nome = QString::number(m.id) + QStringLiteral(".fr3");
        enviaFracao(id, nome, m.embaralhado);
        enviaFracao(id, LinhaAssinatura(nome), m.assinatura);
    }
}

// Sends one video of the register to the update database, first the description with the file row,
// then the content in fractions. With somenteDescricao it stops after the first part. registro is
// the connection that holds atualizador.videos, separate from the fWeb connection written to.
void TAtualizadorStore::EnviarVideo(TDBConnection &registro, int idVideo, bool somenteDescricao)
{
    // The checksum is computed by the server from the stored content, with the same md5 function
    // that the trigger on arquivos uses, so the two can be compared as text.
    const TDBResult v = registro.exec(QStringLiteral("SELECT titulo, tela, tags, teladfm, arquivo, md5(arquivo) AS md5 "
                                                     "FROM atualizador.videos WHERE id = :id"),
                                      {{QStringLiteral("id"), idVideo}});
    if (v.isEmpty())
        throw EAtualizador(QStringLiteral("O vídeo %1 não está no cadastro.").arg(idVideo));
    // A video is found by its own id in arquivo_video, not by file name. The id of the video is
    // the same in both databases, while the id of its file is assigned by the update database.
    const TDBResult achado = fWeb.exec(QStringLiteral("SELECT a.id FROM atualizador.arquivo a JOIN "
                                                      "atualizador.arquivo_video av ON av.id_arquivo = a.id WHERE "
                                                      "av.id = :id"),
                                       {{QStringLiteral("id"), idVideo}});
    // Used for the INSERT of a new file row and for naming the fractions. Video 5 gives
    // video_5.wmv, and its fractions are video_5.001, video_5.002 and so on.
    const QString nome = QStringLiteral("video_%1.wmv").arg(idVideo);
    TDBTransaction tx(fWeb);
    int id = 0;
    const TDBParams dados{{QStringLiteral("t"), v.value(0, QStringLiteral("titulo"))},
                          {QStringLiteral("tela"), v.value(0, QStringLiteral("tela"))},
                          {QStringLiteral("tags"), v.value(0, QStringLiteral("tags"))},
                          {QStringLiteral("dfm"), v.value(0, QStringLiteral("teladfm"))}};
    TDBParams p = dados;
    p << TDBParam{QStringLiteral("video"), idVideo};
    if (!achado.isEmpty())
    {
        id = achado.integer(0, QStringLiteral("id"));
        // Added in each branch, because the id of the file is known only there: read from the row
        // found here, or taken from the sequence below.
        p << TDBParam{QStringLiteral("arq"), id};
        // The row was found by a query made before the transaction began, so it may be gone by
        // now. No row changed throws, and nothing of this transaction is committed.
        if (fWeb.exec(QStringLiteral("UPDATE atualizador.arquivo_video SET arq_video_titulo = :t, arq_video_tela = "
                                     ":tela, arq_video_tags = :tags, arq_video_teladfm = :dfm WHERE id_arquivo = :arq "
                                     "AND id = :video"),
                      p)
                .rowsAffected == 0)
            throw EAtualizador(
                QStringLiteral("Não encontrou na web o registro na tabela atualizador.arquivo_video com id_arquivo =") +
                QString::number(id));
    }
    else
    {
        id = fWeb.exec(QStringLiteral("SELECT nextval('atualizador.arquivo_id_seq'::regclass) AS id"))
                 .integer(0, QStringLiteral("id"));
        p << TDBParam{QStringLiteral("arq"), id};
        // The file row goes in before the description that refers to it by id_arquivo. Version,
        // date and checksum are left out because the UPDATE after the two branches writes them for
        // new and existing rows alike.
        fWeb.exec(QStringLiteral("INSERT INTO atualizador.arquivo (id, arq_nome_arquivo, arq_video) VALUES (:id, "
                                 ":n, true)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("n"), nome}});
        fWeb.exec(QStringLiteral("INSERT INTO atualizador.arquivo_video (id, id_arquivo, arq_video_titulo, "
                                 "arq_video_tela, arq_video_tags, arq_video_teladfm) VALUES (:video, :arq, :t, :tela, "
                                 ":tags, :dfm)"),
                  p);
    }
    fWeb.exec(QStringLiteral("UPDATE atualizador.arquivo SET arq_versao = '0.0.0.0', arq_data_hora = "
                             "CAST(:d AS timestamp(0)), arq_md5 = :m, arq_video = true WHERE id = :id"),
              {{QStringLiteral("d"), QDateTime::currentDateTime().toString(Qt::ISODate)},
               {QStringLiteral("m"), v.value(0, QStringLiteral("md5"))},
               {QStringLiteral("id"), id}});
    // Description and file row become visible together. The fractions follow in transactions of
    // their own, so the content of a large video does not keep this one open.
    tx.commit();
    if (somenteDescricao)
        return;
    // Fractions already in the update database stay when only the description goes.
    TDBTransaction apaga(fWeb);
    // The old fractions go before the first new one is inserted; otherwise a receiver would join
    // pieces of both contents. Until the last fraction is in, the joined content does not match
    // the checksum, and the receiver refuses it.
    fWeb.exec(QStringLiteral("DELETE FROM atualizador.arquivo_fracao WHERE id_arquivo = :id"),
              {{QStringLiteral("id"), id}});
    apaga.commit();
    const QByteArray bytes = v.value(0, QStringLiteral("arquivo")).toByteArray();
    // The same count as in EnviarArquivo, here with n starting at 0 for the offset and n + 1 in
    // the name. If the fraction size were 100, a video of 250 bytes would give offsets 0, 100 and
    // 200, the last piece having 50 bytes. mid returns an empty array when the offset is at the
    // end, which gives the final empty piece for an exact multiple.
    for (qint64 n = 0; n <= bytes.size() / kTamanhoFracao; ++n)
        enviaFracao(id, NomeFracao(nome, int(n + 1)), bytes.mid(n * kTamanhoFracao, kTamanhoFracao));
}

// Writes into each video of the register a status text about its copy in the update database:
// never sent, the list of fields that differ, or the date it was sent. It changes only the status
// column and sends nothing.
void TAtualizadorStore::VerificaVideosNaWeb(TDBConnection &registro)
{
    // Only two columns are taken from arquivo, so the id that comes with v.* is that of the video.
    // Adding a.id to the list would make the name id ambiguous for the comparison below.
    const TDBResult web = fWeb.exec(QStringLiteral(
        "SELECT a.arq_md5, a.arq_data_hora, v.* FROM atualizador.arquivo a JOIN atualizador.arquivo_video v ON "
        "v.id_arquivo = a.id WHERE a.arq_video = true"));
    const TDBResult reg = registro.exec(QStringLiteral("SELECT id, titulo, tela, teladfm, tags, md5(arquivo) AS md5 "
                                                       "FROM atualizador.videos ORDER BY id"));
    for (int i = 0; i < reg.rows.size(); ++i)
    {
        // Stays as it is when no row of the update database has the id of this video.
        QString status = QStringLiteral("Nunca enviado");
        for (int w = 0; w < web.rows.size(); ++w)
        {
            if (web.value(w, QStringLiteral("id")).toInt() != reg.value(i, QStringLiteral("id")).toInt())
                continue;
            // Each pair joins a column of the register with its column in the update database, and
            // the labels below follow the same order. A new field needs an entry in both arrays
            // and a higher limit in the loop over them.
            const std::pair<const char *, const char *> campos[] = {{"titulo", "arq_video_titulo"},
                                                                    {"tela", "arq_video_tela"},
                                                                    {"teladfm", "arq_video_teladfm"},
                                                                    {"tags", "arq_video_tags"},
                                                                    {"md5", "arq_md5"}};
            const char *rotulos[] = {"Titulo <>, ", "Tela <>, ", "TelaDfm <>, ", "Tags <>, ", "Video <>, "};
            // Clears the initial text, because from here on an empty status means that no
            // difference was found. If title and tags differ, the result is "Titulo <>, Tags <>,
            // ".
            status.clear();
            for (int c = 0; c < 5; ++c)
                if (reg.value(i, QString::fromLatin1(campos[c].first)).toString() !=
                    web.value(w, QString::fromLatin1(campos[c].second)).toString())
                    status += QString::fromLatin1(rotulos[c]);
            if (status.isEmpty())
                status = QStringLiteral("Enviado em ") + web.value(w, QStringLiteral("arq_data_hora"))
                                                             .toDateTime()
                                                             .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        // One short transaction for each video, so a failure keeps the statuses already written.
        TDBTransaction tx(registro);
        registro.exec(QStringLiteral("UPDATE atualizador.videos SET status = :s WHERE id = :id"),
                      {{QStringLiteral("s"), status}, {QStringLiteral("id"), reg.value(i, QStringLiteral("id"))}});
        tx.commit();
    }
}

// Lets the server compute the checksum, so the result comes from the same md5 function as the
// values in the store. The content goes through a working table, which requires the schema
// atualizador to exist on this connection.
QString TAtualizadorStore::RetornaMD5(TDBConnection &c, const QString &caminho)
{
    // Read before the transaction opens: a file that cannot be read throws without touching the
    // database.
    const QByteArray bytes = leArquivo(caminho);
    TDBTransaction tx(c);
    c.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS atualizador.testa_md5 (id integer NOT NULL, "
                                "arquivo bytea, md5 text, CONSTRAINT testa_md5_pkey PRIMARY KEY (id))"));
    // Emptying the table first keeps the primary key free for the fixed id 1 used below. The row
    // stays after the commit until the next call replaces it.
    c.exec(QStringLiteral("DELETE FROM atualizador.testa_md5"));
    c.exec(QStringLiteral("INSERT INTO atualizador.testa_md5 (id, arquivo) VALUES (1, :b)"),
           {{QStringLiteral("b"), bytes}});
    const QString md5 = c.exec(QStringLiteral("SELECT md5(arquivo) AS md5 FROM atualizador.testa_md5 WHERE id = 1"))
                            .text(0, QStringLiteral("md5"));
    tx.commit();
    return md5;
}

// PostgreSQL hashes the text in the encoding of the database, so text with accents can give
// different results in two databases: é is one byte in LATIN1 and two in UTF8. Plain ASCII text
// gives the same checksum in both.
QString TAtualizadorStore::RetornaMD5Texto(TDBConnection &c, const QString &texto)
{
    return c.exec(QStringLiteral("SELECT md5(:t) AS md5"), {{QStringLiteral("t"), texto}})
        .text(0, QStringLiteral("md5"));
}
