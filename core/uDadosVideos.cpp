// uDadosVideos: the training videos window's reads.
#include "core/uDadosVideos.h"

#include "core/data/DBConnection.h"

namespace
{
QVector<TVideoTreinamento> videos(const TDBResult &r)
{
    QVector<TVideoTreinamento> out;
    const bool temTela = r.columnIndex(QStringLiteral("arq_video_tela")) >= 0;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TVideoTreinamento v;
        v.id = r.integer(i, QStringLiteral("id"));
        v.idArquivo = r.integer(i, QStringLiteral("id_arquivo"));
        v.titulo = r.text(i, QStringLiteral("arq_video_titulo"));
        if (temTela)
            v.tela = r.text(i, QStringLiteral("arq_video_tela"));
        if (!r.isNull(i, QStringLiteral("arq_video_teladfm")))
            v.teladfm = r.text(i, QStringLiteral("arq_video_teladfm"));
        out.append(v);
    }
    return out;
}

// condicao is joined into the SQL as it stands, so values belong in params.
QByteArray conteudo(TDBConnection &c, const QString &condicao, const TDBParams &params)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT arq_arquivo FROM atualizador.arquivos WHERE ") + condicao, params);
    return r.value(0, QStringLiteral("arq_arquivo")).toByteArray();
}
} // namespace

namespace DadosVideos
{
QVector<TVideoTreinamento> Pesquisa(TDBConnection &c, const QString &palavras, const QString &tela)
{
    // "WHERE true" lets either filter be added with AND, alone or together.
    QString sql = QStringLiteral("SELECT id, id_arquivo, arq_video_titulo, arq_video_tela, arq_video_tags, "
                                 "arq_video_teladfm FROM atualizador.arquivo_video WHERE true");
    TDBParams params;
    if (!palavras.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND upper(arq_video_tags) LIKE :tags");
        // The trimmed text stays one piece: "nota fiscal" becomes "%NOTA FISCAL%", so both words
        // must stand together in that order.
        params.append(
            {QStringLiteral("tags"), QStringLiteral("%") + palavras.trimmed().toUpper() + QStringLiteral("%")});
    }
    if (!tela.isEmpty())
    {
        sql += QStringLiteral(" AND upper(arq_video_teladfm) = upper(:tela)");
        params.append({QStringLiteral("tela"), tela});
    }
    return videos(c.exec(sql + QStringLiteral(" ORDER BY id"), params));
}

QVector<TVideoTreinamento> Todos(TDBConnection &c)
{
    return videos(c.exec(
        QStringLiteral("SELECT id, id_arquivo, arq_video_titulo, arq_video_teladfm FROM atualizador.arquivo_video "
                       "ORDER BY id")));
}

QByteArray ConteudoPorNome(TDBConnection &c, const QString &nome)
{
    // Only the column is lowered, so nome must already be in lower case to match.
    return conteudo(c, QStringLiteral("lower(arq_nome_arquivo) = :nome"), {{QStringLiteral("nome"), nome}});
}

QByteArray ConteudoPorId(TDBConnection &c, int idArquivo)
{
    return conteudo(c, QStringLiteral("id = :id"), {{QStringLiteral("id"), idArquivo}});
}
} // namespace DadosVideos
