// uDadosAtualizador: what the updater window reads and writes apart from the transfers of the store: the versions
// of the store's files on each side, the local video list, the report ids of the package, the support's video
// register and the removal of the store. Every statement binds its values.
#pragma once

#include "core/data/DBConnection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// One file row of a store: the local `atualizador.arquivos` or the update database's `atualizador.arquivo`.
struct TVersaoArquivo
{
    int id = 0;
    QString nome;
    QString versao;
    QDateTime data;
    QString md5;
};

// One video of the local store with its file's checksum.
struct TVideoLocal
{
    int id = 0;
    int idArquivo = 0;
    QString titulo, tela, tags, md5;
};

// One row of the support's video register (atualizador.videos); absent values are empty texts.
struct TRegistroVideo
{
    int id = 0;
    QString titulo, tela, teladfm;
    QString video; // "<size> bytes", empty without a file
    QString tags, status, md5;
};

// What the register's editor saves; an empty text is stored as null.
struct TDadosVideo
{
    QString titulo, tela, teladfm, tags;
};

namespace DadosAtualizador
{
// The local row of a file by its lower-case name.
std::optional<TVersaoArquivo> ArquivoLocal(TDBConnection &local, const QString &nome);
// The program files (not videos) of the local store, and of the update database.
QVector<TVersaoArquivo> ArquivosLocais(TDBConnection &local);
QVector<TVersaoArquivo> ArquivosWeb(TDBConnection &web);
// The local videos in the order of their ids.
QVector<TVideoLocal> VideosLocais(TDBConnection &local);
// The content a local file row holds; none when the row is absent or holds nothing.
std::optional<QByteArray> ConteudoLocal(TDBConnection &local, int idArquivo);

// The reports of the support's database that belong to a permission, by id.
QVector<int> RelatoriosDoPacote(TDBConnection &desenv);

QVector<TRegistroVideo> RegistrosVideo(TDBConnection &desenv);
// The screen names, and the form names, used in the register, without repeats.
QStringList Telas(TDBConnection &desenv);
QStringList TelasDfm(TDBConnection &desenv);
// Saves a register row in one transaction: a new one when `id` is 0; the file only when `arquivo` is given.
// Gives the row's id.
int GravaRegistroVideo(TDBConnection &desenv, int id, const TDadosVideo &dados,
                       const std::optional<QByteArray> &arquivo);

// Drops the local store and its trigger function; what is already gone is skipped.
void RemoveStore(TDBConnection &local);
} // namespace DadosAtualizador
