// uDadosAtualizador: the updater window's reads and its register save.
#include "updater/uDadosAtualizador.h"

namespace
{
// Cells are read by column name, so a query that feeds this must select id, arq_nome_arquivo,
// arq_versao, arq_data_hora and arq_md5 under exactly these names. The braces fill TVersaoArquivo
// by position: swapping two of its text fields would still compile and would mix up name, version
// and checksum.
QVector<TVersaoArquivo> versoes(const TDBResult &r)
{
    QVector<TVersaoArquivo> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("arq_nome_arquivo")),
                    r.text(i, QStringLiteral("arq_versao")), r.value(i, QStringLiteral("arq_data_hora")).toDateTime(),
                    r.text(i, QStringLiteral("arq_md5"))});
    return out;
}

// Only null is skipped; a stored empty text stays in the list.
QStringList naoNulos(const TDBResult &r, const QString &coluna)
{
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
        if (!r.isNull(i, coluna))
            out << r.text(i, coluna);
    return out;
}

// Blanks at the ends are cut and a text of blanks alone becomes a null QVariant: "  MENU " is
// bound as "MENU", "   " as NULL.
QVariant nulo(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}
} // namespace

namespace DadosAtualizador
{
// The query lowers the column but not the bound name, so the caller has to pass lower case:
// "Player.zip" would match no row.
std::optional<TVersaoArquivo> ArquivoLocal(TDBConnection &local, const QString &nome)
{
    const QVector<TVersaoArquivo> r =
        versoes(local.exec(QStringLiteral("SELECT a.id, a.arq_nome_arquivo, a.arq_versao, a.arq_data_hora, a.arq_md5 "
                                          "FROM atualizador.arquivos a WHERE lower(a.arq_nome_arquivo) = :n"),
                           {{QStringLiteral("n"), nome}}));
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QVector<TVersaoArquivo> ArquivosLocais(TDBConnection &local)
{
    return versoes(local.exec(QStringLiteral("SELECT a.id, a.arq_nome_arquivo, a.arq_versao, a.arq_data_hora, "
                                             "a.arq_md5 FROM atualizador.arquivos a WHERE arq_video = false")));
}

// The update database names its table `arquivo`, the local store `arquivos`; the columns are the
// same, which lets versoes serve both.
QVector<TVersaoArquivo> ArquivosWeb(TDBConnection &web)
{
    return versoes(web.exec(QStringLiteral("SELECT a.id, a.arq_nome_arquivo, a.arq_versao, a.arq_data_hora, "
                                           "a.arq_md5 FROM atualizador.arquivo a WHERE arq_video = false")));
}

// An inner join, so a video whose file row is missing is left out. `id` is the video's and
// `idArquivo` the file's: the window compares the first with the lists of VerificaVideos and
// receives by the second.
QVector<TVideoLocal> VideosLocais(TDBConnection &local)
{
    const TDBResult r = local.exec(
        QStringLiteral("SELECT av.id, av.id_arquivo, av.arq_video_titulo, av.arq_video_tela, av.arq_video_tags, "
                       "a.arq_md5 FROM atualizador.arquivo_video av JOIN atualizador.arquivos a ON a.id = "
                       "av.id_arquivo ORDER BY av.id"));
    QVector<TVideoLocal> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id")), r.integer(i, QStringLiteral("id_arquivo")),
                    r.text(i, QStringLiteral("arq_video_titulo")), r.text(i, QStringLiteral("arq_video_tela")),
                    r.text(i, QStringLiteral("arq_video_tags")), r.text(i, QStringLiteral("arq_md5"))});
    return out;
}

std::optional<QByteArray> ConteudoLocal(TDBConnection &local, int idArquivo)
{
    const TDBResult r = local.exec(QStringLiteral("SELECT arq_arquivo FROM atualizador.arquivos WHERE id = :id"),
                                   {{QStringLiteral("id"), idArquivo}});
    if (r.isNull(0, QStringLiteral("arq_arquivo")))
        return std::nullopt;
    return r.value(0, QStringLiteral("arq_arquivo")).toByteArray();
}

// The join drops a report whose id_permissao is null or matches no permission. The ids become the
// template file names in EnviarRelatorios.
QVector<int> RelatoriosDoPacote(TDBConnection &desenv)
{
    const TDBResult r = desenv.exec(QStringLiteral("SELECT relatorio.id FROM relatorio JOIN permissao ON "
                                                   "permissao.id = relatorio.id_permissao ORDER BY relatorio.id"));
    QVector<int> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out << r.integer(i, QStringLiteral("id"));
    return out;
}

// Size and checksum are computed by the server, so the video's bytes are not transferred just to
// list it. Without a file both expressions are null, since null || ' bytes' is null; 2048 bytes
// give "2048 bytes".
QVector<TRegistroVideo> RegistrosVideo(TDBConnection &desenv)
{
    const TDBResult r = desenv.exec(QStringLiteral("SELECT id, titulo, tela, teladfm, octet_length(arquivo) || "
                                                   "' bytes' AS video, tags, status, md5(arquivo) AS md5 FROM "
                                                   "atualizador.videos ORDER BY id"));
    QVector<TRegistroVideo> out;
    const auto t = [&r](int i, const char *coluna) { return r.text(i, QString::fromLatin1(coluna)); };
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id")), t(i, "titulo"), t(i, "tela"), t(i, "teladfm"), t(i, "video"),
                    t(i, "tags"), t(i, "status"), t(i, "md5")});
    return out;
}

// GROUP BY gathers the null names into one group of their own, which naoNulos then removes.
QStringList Telas(TDBConnection &desenv)
{
    return naoNulos(desenv.exec(QStringLiteral("SELECT tela FROM atualizador.videos GROUP BY 1 ORDER BY 1")),
                    QStringLiteral("tela"));
}

QStringList TelasDfm(TDBConnection &desenv)
{
    return naoNulos(desenv.exec(QStringLiteral("SELECT teladfm FROM atualizador.videos GROUP BY 1 ORDER BY 1")),
                    QStringLiteral("teladfm"));
}

int GravaRegistroVideo(TDBConnection &desenv, int id, const TDadosVideo &dados,
                       const std::optional<QByteArray> &arquivo)
{
    const TDBParams campos = {{QStringLiteral("titulo"), dados.titulo},
                              {QStringLiteral("tela"), nulo(dados.tela)},
                              {QStringLiteral("teladfm"), nulo(dados.teladfm)},
                              {QStringLiteral("tags"), nulo(dados.tags)}};
    TDBTransaction tx(desenv);
    int gravado = id;
    if (id == 0)
    {
        // RETURNING hands back the new key, which the file update below and the caller both need.
        gravado = desenv
                      .exec(QStringLiteral("INSERT INTO atualizador.videos (titulo, tela, teladfm, tags) VALUES "
                                           "(:titulo, :tela, :teladfm, :tags) RETURNING id"),
                            campos)
                      .integer(0, QStringLiteral("id"));
    }
    else
    {
        TDBParams p = campos;
        p.append({QStringLiteral("id"), id});
        desenv.exec(QStringLiteral("UPDATE atualizador.videos SET titulo = :titulo, tela = :tela, teladfm = "
                                   ":teladfm, tags = :tags WHERE id = :id"),
                    p);
    }
    // A separate statement, so that one path serves new and existing rows. Without a value the
    // stored file stays untouched.
    if (arquivo)
        desenv.exec(QStringLiteral("UPDATE atualizador.videos SET arquivo = :arquivo WHERE id = :id"),
                    {{QStringLiteral("arquivo"), *arquivo}, {QStringLiteral("id"), gravado}});
    tx.commit();
    return gravado;
}

// Each drop has a transaction of its own, because PostgreSQL refuses further statements in one
// that has failed, and a missing schema would then block the second drop. The schema goes first:
// CASCADE removes the table whose trigger uses the function, and a plain DROP FUNCTION is refused
// while a trigger depends on it.
void RemoveStore(TDBConnection &local)
{
    for (const QString &sql : {QStringLiteral("DROP SCHEMA atualizador CASCADE"),
                               QStringLiteral("DROP FUNCTION public.fn_arquivo_fracao_bi()")})
    {
        try
        {
            TDBTransaction tx(local);
            local.execScript(sql);
            tx.commit();
        }
        catch (const EDatabaseError &)
        {
            // Already gone: the store is made again at the next start.
        }
    }
}
} // namespace DadosAtualizador
