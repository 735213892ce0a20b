// uAtualizadorStore: the update store (schema atualizador) of the business database, and the two transfers that
// fill it: the receipt from the maker's update database and the support upload to it.
//
// Layout of a file in the store: one row of `arquivos` (the lower-case file name is the key readers use) and its
// fractions in `arquivo_fracao`, at most 100000 bytes each, named after the file with its extension replaced by
// the fraction's number (kivozunt.001). Every checksum is the server's md5(): the programs never sum anything
// themselves. A receipt fetches only the fractions whose checksum differs, joins them, and keeps the joined file
// only when its checksum equals the update database's; a program file's version is written last, so a reader
// never sees a new version before its content.
//
// Errors: database faults leave as EDatabaseError; the stated failures of a transfer as EAtualizador with the
// message the window shows.
#pragma once

#include "core/data/DBConnection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

class EAtualizador : public std::runtime_error
{
public:
    explicit EAtualizador(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), fMensagem(mensagem) {}
    QString mensagem() const { return fMensagem; }

private:
    QString fMensagem;
};

// A report id of the template package that table relatorio lacks; the templates before it were written.
class ERelatorioAusente : public EAtualizador
{
public:
    using EAtualizador::EAtualizador;
};

constexpr int kTamanhoFracao = 100000;

// "kivozunt.exe", 1 -> "kivozunt.001"; at least three digits ("x.1000" for the thousandth).
QString NomeFracao(const QString &nomeArquivo, int numero);

// Where the update database is reached; the updater's settings (section "Atualizador" of kivozunt.ini).
struct TConexaoWeb
{
    QString host;     // the update server's host name
    QString endereco; // its numeric address (the video receipt connects by address)
    QString banco;
    QString usuario;
    QString senha;
    int porta = 5432;
};

// A libpq connection string for dblink, every value quoted by libpq's rules ('...' with \' and \\), so that a
// quote or blank in a password is a character of the password.
QString ConninfoDblink(const TConexaoWeb &web, bool porEndereco);

// The message of a failed receipt, as the window shows it.
QString MensagemFalhaRecebimento(const std::exception &e);

// One progress step of a long operation: position and maximum.
using TProgresso = std::function<void(int posicao, int maximo)>;
// The busy text of the step a receipt has reached.
using TEtapa = std::function<void(const QString &texto)>;

// The scrambled copy of a report template: `origem` read whole, scrambled with `chave` and written to `destino`,
// whose folder is created when missing. A source that cannot be read leaves no copy behind.
void EncriptaArquivo(const QString &origem, const QString &destino, quint16 chave);

// One template of the package.
struct TModeloPacote
{
    int id = 0;
    QByteArray embaralhado; // ScrambleTemplate of the template file
    QByteArray assinatura;  // detached signature of the template file itself
};

class TAtualizadorStore
{
public:
    enum TTipo
    {
        tpArquivo,
        tpVideo
    };

    // `local` is the business database (unConnAux of the updater), `web` the update database (unConnWeb).
    TAtualizadorStore(TDBConnection &local, TDBConnection &web, TConexaoWeb conexao);

    // Creates what is missing of the store, each object only when missing, in the store's order: schema,
    // arquivos (and the checksum column and trigger an older start-up left out), arquivo_fracao with its trigger,
    // the dblink functions, arquivo_video with arquivos.arq_video, arq_video_teladfm.
    static void CriaStore(TDBConnection &local);

    // Told of each step of a receipt ("Aguarde! Conectando web...", ...), for the window's busy panel.
    void setEtapa(TEtapa etapa) { fEtapa = std::move(etapa); }

    // Receives one file (id of its row in the update database) or a video (its file's id).
    void RecebeArquivo(int idArquivo, TTipo tipo, const TProgresso &progresso = {});
    // A program file with its detached signature: the row "<name>.sig" is received first, so the version check
    // never finds a new version without the signature the copier verifies.
    void RecebeArquivoComAssinatura(int idArquivo, const TProgresso &progresso = {});
    // "Verificar Videos": brings the local video rows up to date with the update database's (a file row is made
    // for each new video); gives the ids of the videos whose local file is missing or differs, and in
    // `atualizados` those whose local file matches.
    QVector<int> VerificaVideos(QVector<int> *atualizados = nullptr);
    // Joins the stored fractions of a file and puts the result in place; raises when the checksum differs.
    void MontaArquivo(int idArquivo);

    // The fractions of the update database that the store lacks or holds with another checksum (the pending-
    // fraction query, run by the local server through dblink): ids in ascending order.
    QVector<int> FracoesPendentes(int idArquivo, TTipo tipo);

    // Support upload of a file of the support's folder: the row, then its fractions, each committed alone.
    // `md5` is the checksum announced for the file (RetornaMD5 on the support's database).
    void EnviarArquivo(const QString &caminho, int tamanhoFracao, const QString &versao, const QString &md5,
                       const TProgresso &progresso = {});
    // The report-template package: per template one fraction "<id>.fr3", scrambled, and one "<id>.fr3.sig", the
    // publisher's detached signature of the template as the designer saved it.
    void EnviarPacoteRelatorios(const QVector<TModeloPacote> &modelos, const QDateTime &momento, const QString &md5);

    // A video of the support's register (table atualizador.videos of `registro`): its rows in the update database,
    // then, unless only the description goes, its fractions. A file row without its video row stops the upload.
    void EnviarVideo(TDBConnection &registro, int idVideo, bool somenteDescricao);
    // "Verificar Videos na web": writes each register row's status: the differences ("Titulo <>, " ...),
    // "Enviado em <time>" when none, "Nunca enviado" when the update database lacks it.
    void VerificaVideosNaWeb(TDBConnection &registro);

    // The checksum of a file's bytes computed by the database through the scratch table testa_md5 (created when
    // missing); raises when it cannot be computed, so nothing is uploaded with a checksum of the wrong thing.
    static QString RetornaMD5(TDBConnection &conexao, const QString &caminho);
    // The checksum of a text (the report package's upload time).
    static QString RetornaMD5Texto(TDBConnection &conexao, const QString &texto);

private:
    struct TLinhaWeb
    {
        QString nome;
        QString versao;
        QVariant dataHora;
        QString md5;
    };
    TLinhaWeb linhaWeb(int idArquivo);
    void preparaLinhaLocal(int idArquivo, TTipo tipo, const TLinhaWeb &web);
    void gravaFracao(int idFracao, int idArquivo, const QString &nome, const QByteArray &bytes);
    void gravaTraducao(const QByteArray &conteudo);
    int idArquivoWeb(const QString &nome, bool &novo);
    int anunciaArquivo(const QString &nome, const QString &versao, const QDateTime &momento, const QString &md5);
    void enviaFracao(int idArquivo, const QString &nome, const QByteArray &bytes);
    void etapa(const QString &texto) const
    {
        if (fEtapa)
            fEtapa(texto);
    }

    TDBConnection &fLocal;
    TDBConnection &fWeb;
    TConexaoWeb fConexao;
    TEtapa fEtapa;
};
