// uDadosVideos: what the training videos window reads from the update store: the videos by tags and screen, the
// videos of each screen, and a stored file's content.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

class TDBConnection;

struct TVideoTreinamento
{
    int id = 0;
    int idArquivo = 0;
    QString titulo, tela;
    std::optional<QString> teladfm; // the form the video is filed under; none links it to no other video
};

namespace DadosVideos
{
// The videos whose tags contain every typed word's text (case ignored; empty: all) and, with `tela`, those filed
// under that form, by id.
QVector<TVideoTreinamento> Pesquisa(TDBConnection &c, const QString &palavras, const QString &tela);
// Every video by id.
QVector<TVideoTreinamento> Todos(TDBConnection &c);
// A stored file's content by its lower-case name, or by its row; empty when absent.
QByteArray ConteudoPorNome(TDBConnection &c, const QString &nome);
QByteArray ConteudoPorId(TDBConnection &c, int idArquivo);
} // namespace DadosVideos
