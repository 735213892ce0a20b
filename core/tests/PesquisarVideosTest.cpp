// Training videos window: the lists of a window's videos, the player fetched once from the store, the video written
// and the player started with its argument list; the store's faults said and nothing started.
#include "core/unPesquisarVideos.h"
#include "core/unPrincipal.h"

#include "core/uLancador.h"
#include "core/uParametro.h"
#include "testing/DMTeste.h"
#include "testing/PublicadorTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <gtest/gtest.h>
#include <zip.h>

namespace
{
// A zip archive of the given entries (name, content), built with libzip in memory.
QByteArray zipCom(const QList<QPair<QString, QByteArray>> &entradas)
{
    // The archive is built in a temporary folder that is removed when this function returns, so
    // its bytes are read into memory before that and no path leaves here.
    QTemporaryDir d;
    const QString caminho = d.filePath(QStringLiteral("a.zip"));
    int erro = 0;
    // ZIP_CREATE with ZIP_TRUNCATE starts from an empty archive whether or not the file exists. A
    // null result fails the test through the expectation and the caller then gets an empty array.
    zip_t *z = zip_open(caminho.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    if (!z)
        return {};
    for (const auto &[nome, conteudo] : entradas)
    {
        // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees
        // it. The bytes must therefore live until zip_close, which holds because `conteudo` refers
        // to an element of `entradas` and not to a copy made in the loop.
        zip_source_t *s = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        // zip_file_add returns the new entry's index, from 0 up, or -1 on failure; on success the
        // archive takes over the source, so it is not freed here.
        EXPECT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << nome.toStdString();
    }
    // libzip writes the file at zip_close, so reading it any earlier would find no finished
    // archive.
    EXPECT_EQ(zip_close(z), 0);
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a whole file for comparison. A file that can't be opened gives a marker text instead of an
// empty array, so a missing file can't pass for an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

struct TChamada
{
    QString programa;
    QStringList argumentos;
};
} // namespace

// Each test works in its own temporary current folder, with a store filled through `admin` and a
// launcher that records calls in `chamadas` instead of starting programs. The launcher, the dialog
// hook and the current folder are shared by the whole process, so SetUp saves them and TearDown
// puts them back.
class PesquisarVideosTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        ASSERT_TRUE(trabalho.isValid());
        // The videos folder is expected under the current folder (see pasta()), so the process
        // moves into the temporary one and what the window writes lands there.
        anterior = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(trabalho.path()));
        original = Lancador();
        Lancador() = [this](const QString &programa, const QStringList &argumentos) {
            chamadas.push_back({programa, argumentos});
            return true;
        };
        // IF NOT EXISTS keeps this harmless where the table is already there. The column order
        // matters, because video() inserts without naming the columns.
        admin->exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS atualizador.arquivo_video (id integer PRIMARY KEY, id_arquivo integer NOT "
            "NULL, arq_video_titulo varchar(100) NOT NULL, arq_video_tela varchar(100), arq_video_tags "
            "varchar(100), arq_video_teladfm varchar(100))"));
        admin->exec(QStringLiteral("GRANT ALL ON atualizador.arquivo_video TO admin"));
        // Tests replace this static hook with lambdas that capture their local variables by
        // reference, so the first value is kept for TearDown.
        exibeOriginal = TdfmPesquisarVideos::exibe;
        // The player's signature is checked against this certificate: the default publisher "ca"
        // of assinado() is accepted, while "outra" is refused.
        TParametro().gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("CertificadoPublicador"),
                                 QString::fromStdString(kivotest::PublicadorTeste().certificado()));
    }
    void TearDown() override
    {
        TdfmPesquisarVideos::exibe = exibeOriginal;
        // TearDown also runs when SetUp stopped early. An empty `original` then means that the
        // launcher was not replaced, and assigning it would wipe the real one.
        if (original)
            Lancador() = original;
        // The process leaves the temporary folder before the fixture's QTemporaryDir removes it.
        if (!anterior.isEmpty())
            QDir::setCurrent(anterior);
        TTesteComDM::TearDown();
    }
    void arquivo(int id, const QString &nome, const QByteArray &conteudo)
    {
        // The content travels as hexadecimal text and the server turns it back into bytes, so zero
        // bytes of an archive survive the binding. For example, "PLAYER" is sent as 504c41594552.
        admin->exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo, arq_arquivo) VALUES "
                                   "(:id, :nome, decode(:hex, 'hex'))"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("nome"), nome},
                     {QStringLiteral("hex"), QString::fromLatin1(conteudo.toHex())}});
    }
    void video(int id, int idArquivo, const QString &titulo, const QString &tela, const QString &tags,
               const QVariant &teladfm)
    {
        // The values follow the column order of the table created in SetUp. `idArquivo` is the id
        // of the row in atualizador.arquivos that holds the video's bytes.
        admin->exec(QStringLiteral("INSERT INTO atualizador.arquivo_video VALUES (:id, :arq, :titulo, :tela, "
                                   ":tags, :teladfm)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("arq"), idArquivo},
                     {QStringLiteral("titulo"), titulo},
                     {QStringLiteral("tela"), tela},
                     {QStringLiteral("tags"), tags},
                     {QStringLiteral("teladfm"), teladfm}});
    }
    // A row and its signature row, as the updater stores a signed file.
    void assinado(int id, const QString &nome, const QByteArray &conteudo, const char *ca = "ca")
    {
        // The signature row takes the id of its file plus 1000: the player is 100 and its
        // signature 1100. Other helpers and cases delete these rows by number, so a change of the
        // offset must reach them too.
        arquivo(id, nome, conteudo);
        // The signature covers the exact bytes stored for the file; changing the row afterwards
        // makes the two disagree.
        arquivo(id + 1000, nome + QStringLiteral(".sig"),
                QByteArray::fromStdString(kivotest::PublicadorTeste().assinatura(conteudo.toStdString(), ca)));
    }
    // The store of a workstation: the signed player archive, two videos of the accountant window, one of the bank
    // window.
    void lojaPadrao()
    {
        // One entry lies in a subfolder, so extracting the player has to create folders as well as
        // files.
        assinado(100, QStringLiteral("player.zip"),
                 zipCom({{QStringLiteral("mpc-hc.exe"), QByteArray("PLAYER")},
                         {QStringLiteral("lib/codec.dll"), QByteArray("CODEC")}}));
        // The videos are stored without a signature row and without an extension; the tests expect
        // them on disk as, for instance, video_103.wmv.
        arquivo(101, QStringLiteral("video_101"), QByteArray("VIDEO-101"));
        arquivo(102, QStringLiteral("video_102"), QByteArray("VIDEO-102"));
        arquivo(103, QStringLiteral("video_103"), QByteArray("VIDEO-103"));
        video(1, 101, QStringLiteral("Cadastro do contador"), QStringLiteral("Contador"),
              QStringLiteral("contador cadastro"), QStringLiteral("dfmContador"));
        // The apostrophe in the tags is there for the word search, which must cope with it inside
        // a query.
        video(2, 102, QStringLiteral("CRC do contador"), QStringLiteral("Contador"), QStringLiteral("crc o'brien"),
              QStringLiteral("dfmContador"));
        video(3, 103, QStringLiteral("Contas bancárias"), QStringLiteral("Banco"), QStringLiteral("banco conta"),
              QStringLiteral("dfmBanco"));
    }
    // Opens the window on the videos of `tela` and presses "&Tocar Video" on the row `escolhe` picks.
    int toca(const QString &tela, const std::function<void(QTreeWidget *)> &escolhe = {})
    {
        // The hook takes the place of showing the dialog and runs while Pesquisar is still at
        // work. It picks a row, presses the button and hands back the dialog's result, which
        // remains 0 when the click did not close the window. It holds references to this call's
        // arguments, so it is valid only until toca returns.
        TdfmPesquisarVideos::exibe = [&](TdfmPesquisarVideos *j) {
            // Without `escolhe` the click acts on whatever row the window itself made current.
            if (escolhe)
                escolhe(j->grdVideos);
            j->btnTocar->click();
            return j->result();
        };
        TdfmPesquisarVideos janela;
        // The words are empty, so the window name alone narrows the list.
        return janela.Pesquisar(QString(), tela);
    }
    QString pasta() const { return QDir(trabalho.path()).filePath(QStringLiteral("Videos")); }
    // The store's player archive replaced by `zip`, signed by `ca`.
    void trocaPlayer(const QByteArray &zip, const char *ca)
    {
        // Both the archive and its signature go, since assinado() inserts ids 100 and 1100 again.
        admin->exec(QStringLiteral("DELETE FROM atualizador.arquivos WHERE id IN (100, 1100)"));
        assinado(100, QStringLiteral("player.zip"), zip, ca);
    }
    QString pastaPlayer() const { return QDir(pasta()).filePath(QStringLiteral("player")); }

    QTemporaryDir trabalho;
    QString anterior;
    TLancador original;
    std::function<int(TdfmPesquisarVideos *)> exibeOriginal;
    std::vector<TChamada> chamadas;
};

// The tree has one top row for each matching video, labelled with its screen, and under it all
// videos of that same screen, matching or not. Searching "  O'BRIEN " finds just video 2, yet its
// row lists both videos of "Contador".
TEST_F(PesquisarVideosTest, ListaOsVideosDaJanelaEOsDaMesmaTela)
{
    lojaPadrao();
    const struct
    {
        const char *nome;
        QString palavras;
        QString tela;
        // Column 0 of the top rows. Two matching videos of one screen give the same text twice.
        QStringList superiores;
        // Column 1 of the first top row's children; empty when the tree has no rows.
        QStringList filhosDoPrimeiro;
    } casos[] = {
        {"tela pelo nome do componente, sem caixa",
         QString(),
         QStringLiteral("DFMCONTADOR"),
         {QStringLiteral("Contador"), QStringLiteral("Contador")},
         {QStringLiteral("Cadastro do contador"), QStringLiteral("CRC do contador")}},
        {"todas as telas",
         QString(),
         QString(),
         {QStringLiteral("Contador"), QStringLiteral("Contador"), QStringLiteral("Banco")},
         {QStringLiteral("Cadastro do contador"), QStringLiteral("CRC do contador")}},
        {"palavras com brancos e apostrofo",
         QStringLiteral("  O'BRIEN "),
         QString(),
         {QStringLiteral("Contador")},
         {QStringLiteral("Cadastro do contador"), QStringLiteral("CRC do contador")}},
        {"palavras e tela",
         QStringLiteral("conta"),
         QStringLiteral("dfmBanco"),
         {QStringLiteral("Banco")},
         {QStringLiteral("Contas bancárias")}},
        {"janela sem videos", QString(), QStringLiteral("dfmPrincipal2"), {}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QStringList superiores, filhos;
        QString total;
        // The widgets are read inside the hook, while the window is filled, and checked once
        // Pesquisar has returned.
        TdfmPesquisarVideos::exibe = [&](TdfmPesquisarVideos *j) {
            for (int i = 0; i < j->grdVideos->topLevelItemCount(); ++i)
                superiores << j->grdVideos->topLevelItem(i)->text(0);
            // An empty tree gives a null first item, which leaves `filhos` empty as the case
            // without videos expects.
            if (QTreeWidgetItem *p = j->grdVideos->topLevelItem(0))
                for (int i = 0; i < p->childCount(); ++i)
                    filhos << p->child(i)->text(1);
            total = j->lblTotal->text();
            EXPECT_EQ(j->grdVideos->headerItem()->text(0), QStringLiteral("Telas"));
            EXPECT_EQ(j->grdVideos->headerItem()->text(1), QStringLiteral("Titulo do Video"));
            return int(QDialog::Rejected);
        };
        TdfmPesquisarVideos janela;
        EXPECT_EQ(janela.Pesquisar(c.palavras, c.tela), int(QDialog::Rejected));
        EXPECT_EQ(superiores, c.superiores);
        EXPECT_EQ(filhos, c.filhosDoPrimeiro);
        // The label is expected to say 3 in every case, also where no row is shown: it counts the
        // stored videos and not the rows that the search found.
        EXPECT_EQ(total, QStringLiteral("Total registro: 3"));
    }
}

TEST_F(PesquisarVideosTest, PrimeiroTocarBuscaOPlayerDepoisOReaproveita)
{
    lojaPadrao();
    // The second child of the first row is "CRC do contador", video 2, stored as file 102. The
    // video played must be that of the child picked, not that of the row above it.
    EXPECT_EQ(
        toca(QStringLiteral("dfmContador"), [](QTreeWidget *g) { g->setCurrentItem(g->topLevelItem(0)->child(1)); }),
        int(QDialog::Accepted));

    // ASSERT stops the test here, because the next lines read element 0.
    ASSERT_EQ(chamadas.size(), 1u);
    const QString video = QDir(pasta()).absoluteFilePath(QStringLiteral("video_102.wmv"));
    EXPECT_EQ(chamadas[0].programa, QDir(pastaPlayer()).absoluteFilePath(QStringLiteral("mpc-hc.exe")));
    // With no options configured, the video's absolute path comes first and /play and /close
    // follow.
    EXPECT_EQ(chamadas[0].argumentos, (QStringList{video, QStringLiteral("/play"), QStringLiteral("/close")}));
    EXPECT_EQ(le(video), QByteArray("VIDEO-102"));
    EXPECT_EQ(le(QDir(pastaPlayer()).filePath(QStringLiteral("lib/codec.dll"))), QByteArray("CODEC"));

    // Later plays use the extracted player, whatever the store now holds.
    admin->exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_arquivo = 'nao e zip' WHERE id = 100"));
    // The row no longer holds an archive and the local copy is gone, so a second fetch would
    // either fail or leave player.zip behind. The last expectations find neither.
    QFile::remove(QDir(pasta()).filePath(QStringLiteral("player.zip")));
    EXPECT_EQ(toca(QStringLiteral("dfmBanco")), int(QDialog::Accepted));
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[1].argumentos.value(0), QDir(pasta()).absoluteFilePath(QStringLiteral("video_103.wmv")));
    EXPECT_EQ(le(QDir(pastaPlayer()).filePath(QStringLiteral("mpc-hc.exe"))), QByteArray("PLAYER"));
    EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("player.zip"))));
}

TEST_F(PesquisarVideosTest, PlayerEOpcoesDasConfiguracoes)
{
    lojaPadrao();
    QTemporaryDir instalado;
    const QString mpv = instalado.filePath(QStringLiteral("mpv"));
    // An empty file is enough to stand for the installed player, since the launcher starts
    // nothing.
    QFile f(mpv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TParametro().gravarChave(QStringLiteral("Videos"), QStringLiteral("Player"), mpv);
    // The two spaces between the options are deliberate: the expected list has no empty argument
    // between "--fs" and "--keep-open=no".
    TParametro().gravarChave(QStringLiteral("Videos"), QStringLiteral("OpcoesPlayer"),
                             QStringLiteral("--fs  --keep-open=no"));

    EXPECT_EQ(toca(QStringLiteral("dfmBanco")), int(QDialog::Accepted));

    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].programa, mpv);
    // Configured options replace /play and /close instead of being added to them; the video stays
    // first.
    EXPECT_EQ(chamadas[0].argumentos, (QStringList{QDir(pasta()).absoluteFilePath(QStringLiteral("video_103.wmv")),
                                                   QStringLiteral("--fs"), QStringLiteral("--keep-open=no")}));
    EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("player.zip")))) << "the store's player unused";
}

TEST_F(PesquisarVideosTest, FalhasDaLojaSaoDitasENadaEIniciado)
{
    const struct
    {
        const char *nome;
        // The setup is a function and not ready data because it has to run after the loop has
        // emptied the store and the folder.
        std::function<void()> prepara;
        QString texto;       // the message, or its start
        bool playerExtraido; // the player comes before the video
        // Left empty where the start of the message says enough; every string contains the empty
        // string, so that check then passes by itself.
        QString contem = {}; // also in the message
    } casos[] = {
        {"video ainda nao baixado",
         [this] {
             lojaPadrao();
             // The row stays and its content is NULL, which is how a video known to the store but
             // not yet downloaded looks.
             admin->exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_arquivo = NULL WHERE id = 103"));
         },
         QStringLiteral("Esse Video Tutorial ainda não foi \"baixado\", utilize o KivoAtualizador na aba videos para "
                        "atualizar!"),
         true},
        {"video aberto no player",
         [this] {
             lojaPadrao();
             // A folder in the file's place: writing it fails as when the player holds the file.
             ASSERT_TRUE(QDir().mkpath(QDir(pasta()).filePath(QStringLiteral("video_103.wmv"))));
         },
         QStringLiteral("Esse video já esta aberto!"), true},
        {"arquivo do player com entrada que sobe de pasta",
         [this] {
             lojaPadrao();
             // The archive carries a valid signature from the accepted publisher, so the refusal
             // can come only from the entry that climbs out of the folder, and the message must
             // name it.
             trocaPlayer(zipCom({{QStringLiteral("mpc-hc.exe"), QByteArray("PLAYER")},
                                 {QStringLiteral("../x"), QByteArray("FORA")}}),
                         "ca");
         },
         QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: O arquivo player.zip da atualização "
                        "foi recusado: "),
         false, QStringLiteral("\"../x\"")},
        {"player com um byte trocado depois de assinado",
         [this] {
             lojaPadrao();
             // In PostgreSQL `#` is exclusive or, so this flips the lowest bit of one byte (a
             // value of 80 becomes 81) while the signature row stays as it was.
             admin->exec(QStringLiteral("UPDATE atualizador.arquivos SET arq_arquivo = set_byte(arq_arquivo, 30, "
                                        "get_byte(arq_arquivo, 30) # 1) WHERE id = 100"));
         },
         QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: O arquivo player.zip da atualização "
                        "foi recusado: a assinatura não confere"),
         false},
        {"player assinado por outro publicador",
         [this] {
             lojaPadrao();
             // The signature matches these bytes but comes from another publisher; the message is
             // the same as for altered bytes.
             trocaPlayer(zipCom({{QStringLiteral("mpc-hc.exe"), QByteArray("OUTRO")}}), "outra");
         },
         QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: O arquivo player.zip da atualização "
                        "foi recusado: a assinatura não confere"),
         false},
        {"player sem assinatura",
         [this] {
             lojaPadrao();
             // Row 1100 is the signature that assinado() stored beside player 100.
             admin->exec(QStringLiteral("DELETE FROM atualizador.arquivos WHERE id = 1100"));
         },
         QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: O arquivo player.zip da atualização "
                        "foi recusado: a assinatura (player.zip.sig) está ausente"),
         false},
        {"player fora da loja",
         [this] {
             lojaPadrao();
             // The signature row remains without its archive. The expected text ends at "Mensagem:
             // ", so the detail after it is left unchecked.
             admin->exec(QStringLiteral("DELETE FROM atualizador.arquivos WHERE id = 100"));
         },
         QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: "), false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Every case calls lojaPadrao(), which inserts the same ids, so both tables are emptied
        // first.
        admin->exec(QStringLiteral("DELETE FROM atualizador.arquivo_video"));
        admin->exec(QStringLiteral("DELETE FROM atualizador.arquivos"));
        // This also removes the player extracted by an earlier case and the folder standing in for
        // video_103.wmv; either would change the outcome of the next case.
        QDir(pasta()).removeRecursively();
        chamadas.clear();
        c.prepara();

        // It must exist before the click, because the message appears while toca is running.
        TRespostaAutomatica resposta;
        EXPECT_EQ(toca(QStringLiteral("dfmBanco")), 0) << "the window stays open";
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].startsWith(c.texto)) << resposta.textos[0].toStdString();
        EXPECT_TRUE(resposta.textos[0].contains(c.contem)) << resposta.textos[0].toStdString();
        EXPECT_TRUE(chamadas.empty());
        // An entry "../x" lands one level above the folder it is extracted in: from Videos that is
        // the working folder, from Videos/player it is Videos. Both places are checked.
        EXPECT_FALSE(QFile::exists(QDir(trabalho.path()).filePath(QStringLiteral("x"))));
        EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("x"))));
        EXPECT_FALSE(QDir(pastaPlayer() + QStringLiteral(".novo")).exists());
        // The two faults of the video itself come after the player was extracted, so it is there;
        // a fault of the player leaves none.
        EXPECT_EQ(QFile::exists(QDir(pastaPlayer()).filePath(QStringLiteral("mpc-hc.exe"))), c.playerExtraido);
        if (!c.playerExtraido)
        {
            EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("player.zip")))) << "not kept";
        }
    }
}

TEST_F(PesquisarVideosTest, JanelaSemVideosNaoTocaNada)
{
    lojaPadrao();
    EXPECT_EQ(toca(QStringLiteral("dfmCliente")), 0);
    EXPECT_TRUE(chamadas.empty());
    // With no video to play, not even the videos folder is created.
    EXPECT_FALSE(QDir(pasta()).exists());
}

// The main window's "Video Tutorial": hidden until a window with videos is in front, it lists that window's.
TEST_F(PesquisarVideosTest, BotaoVideoTutorialDaJanelaEmFrente)
{
    lojaPadrao();
    TdfmPrincipal principal;
    principal.show();
    EXPECT_TRUE(principal.JvCaptionButton1->isHidden()) << "created hidden";
    EXPECT_EQ(principal.JvCaptionButton1->text(), QStringLiteral("Video Tutorial"));
    EXPECT_EQ(principal.JvCaptionButton1->width(), 120);
    // Opens a child window under the given object name and brings it to the front. The name is
    // what links it to the videos: "dfmContador" matches the value stored with videos 1 and 2.
    const auto abre = [&](const QString &nome) {
        auto *w = new QWidget;
        w->setObjectName(nome);
        QMdiSubWindow *sub = principal.mdi->addSubWindow(w);
        sub->show();
        principal.mdi->setActiveSubWindow(sub);
        // The activation has to reach the main window before the button's state is read.
        QCoreApplication::processEvents();
    };
    abre(QStringLiteral("dfmSemVideo"));
    EXPECT_TRUE(principal.JvCaptionButton1->isHidden());
    abre(QStringLiteral("dfmContador"));
    EXPECT_FALSE(principal.JvCaptionButton1->isHidden());

    QStringList titulos;
    int superiores = 0;
    TdfmPesquisarVideos::exibe = [&](TdfmPesquisarVideos *j) {
        superiores = j->grdVideos->topLevelItemCount();
        // The test on `superiores` keeps the loop from dereferencing a null first item when the
        // tree is empty.
        for (int k = 0; superiores > 0 && k < j->grdVideos->topLevelItem(0)->childCount(); ++k)
            titulos << j->grdVideos->topLevelItem(0)->child(k)->text(1);
        return int(QDialog::Rejected);
    };
    principal.JvCaptionButton1->click();
    // Sorting makes the comparison independent of the list's order. It is by character code, so
    // "CRC" comes before "Cadastro".
    titulos.sort();
    EXPECT_EQ(superiores, 2) << "one row per video of the window in front";
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("CRC do contador"), QStringLiteral("Cadastro do contador")}));
}
