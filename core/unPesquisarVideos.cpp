// unPesquisarVideos: the training videos window.
#include "core/unPesquisarVideos.h"

#include "core/uDadosVideos.h"
#include "core/uExtraiZip.h"
#include "core/uInstalaVerificado.h"
#include "core/uLancador.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/unDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Shows a two-level list of training videos and plays the chosen one in an outside player.
// Pesquisar fills the tree through carrega and shows the dialog modally; AbreVideo then takes the
// id stored in the current row, makes sure a player is on disk, writes the video beside it and
// starts the player. The lists are read on DM->unConn, file contents on DM->unConnAux, so DM must
// exist before a window is used. Errors below Pesquisar and AbreVideo travel as exceptions and
// become messages there.
QPointer<TdfmPesquisarVideos> dfmPesquisarVideos;

std::function<int(TdfmPesquisarVideos *)> TdfmPesquisarVideos::exibe = [](TdfmPesquisarVideos *j) { return j->exec(); };

namespace
{
constexpr int papelIdArquivo = Qt::UserRole; // id_arquivo of the row's video

QString player()
{
    return TParametro().lerChave(QStringLiteral("Videos"), QStringLiteral("Player"), QStringLiteral("mpc-hc.exe"));
}

QStringList opcoesPlayer()
{
    // The text is cut at blanks, so "/play  /close" gives two arguments whatever the number of
    // blanks, and one option cannot itself contain a blank.
    return TParametro()
        .lerChave(QStringLiteral("Videos"), QStringLiteral("OpcoesPlayer"), QStringLiteral("/play /close"))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// False when the file cannot be written whole.
bool gravaArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write returns -1 on failure and may only have filled a buffer on success, so the byte count
    // and the flush are both tested.
    return f.write(bytes) == bytes.size() && f.flush();
}

QByteArray linhaDaLoja(const QString &nome)
{
    return DadosVideos::ConteudoPorNome(*DM->unConnAux, nome);
}

// The player's path. On the first play of the workstation the store's "player.zip" is installed through the
// signature check and unpacked into a folder of its own, replaced whole only once every entry is out.
QString preparaPlayer(const QString &pasta)
{
    const QString nome = player();
    const QString pastaPlayer = QDir(pasta).absoluteFilePath(QStringLiteral("player"));
    // absoluteFilePath returns an absolute name unchanged, so a player set by full path is found
    // here and nothing is installed; a bare "mpc-hc.exe" becomes Videos/player/mpc-hc.exe.
    const QString caminho = QDir(pastaPlayer).absoluteFilePath(nome);
    if (QFileInfo::exists(caminho))
        return caminho;
    const QString arquivo = QStringLiteral("player.zip");
    const QByteArray bytes = linhaDaLoja(arquivo);
    if (bytes.isEmpty())
        throw std::runtime_error("O player de vídeo (player.zip) ainda não foi \"baixado\", utilize o "
                                 "KivoAtualizador para atualizar!");
    const QString zip = QDir(pasta).filePath(arquivo);
    // The signature is a store row of its own, named by LinhaAssinatura. Mode 0600 leaves the zip
    // readable and writable by its owner alone; a refusal reaches the user through r.motivo.
    const TInstalacaoVerificada r =
        InstalaVerificado(arquivo, bytes, linhaDaLoja(LinhaAssinatura(arquivo)), CertificadoPublicador(), zip, 0600);
    if (!r.instalado)
        throw std::runtime_error(r.motivo.toStdString());
    // Unpacking goes to the sibling "player.novo", so a failure halfway never leaves a partial
    // "player" folder that the exists test above would accept. Remains of an interrupted run are
    // cleared first.
    const QString novo = pastaPlayer + QStringLiteral(".novo");
    QDir(novo).removeRecursively();
    try
    {
        ExtraiZip(zip, novo);
    }
    catch (const std::exception &e)
    {
        // A refused archive is not kept: the next play fetches the store's copy again.
        QDir(novo).removeRecursively();
        QFile::remove(zip);
        throw std::runtime_error(
            QStringLiteral("O arquivo player.zip da atualização foi recusado: %1").arg(TextoErro(e)).toStdString());
    }
    QFile::remove(zip);
    const QString executavel = QDir(novo).absoluteFilePath(nome);
    // Tested before the old folder is touched: an archive without the configured player changes
    // nothing there.
    if (!QFileInfo(executavel).isFile())
    {
        QDir(novo).removeRecursively();
        throw std::runtime_error(("O arquivo player.zip não contém " + nome).toStdString());
    }
    // Archives do not always keep the execute bit.
    QFile::setPermissions(executavel, QFile::permissions(executavel) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // A rename onto a filled folder fails, so the old one goes first. The file keeps its name
    // inside the folder, which makes caminho valid after the rename.
    QDir(pastaPlayer).removeRecursively();
    if (!QDir().rename(novo, pastaPlayer))
        throw std::runtime_error(("Não foi possível gravar o player em " + pastaPlayer).toStdString());
    return caminho;
}
} // namespace

QString PastaVideos()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Videos"));
}

TdfmPesquisarVideos::TdfmPesquisarVideos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmPesquisarVideos"));
    setWindowTitle(QStringLiteral("..:: Videos Tutorial ::.."));
    setModal(true);
    resize(640, 420);

    auto *layout = new QVBoxLayout(this);
    pnlPesquisa = new QWidget(this);
    auto *lp = new QHBoxLayout(pnlPesquisa);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar:"), pnlPesquisa));
    edtPesquisa = new QLineEdit(pnlPesquisa);
    lp->addWidget(edtPesquisa);
    pnlPesquisa->hide();
    layout->addWidget(pnlPesquisa);

    grdVideos = new QTreeWidget(this);
    // Upper level: the window's name; lower level: the titles of its videos, each level under its own caption.
    grdVideos->setColumnCount(2);
    grdVideos->setHeaderLabels({QStringLiteral("Telas"), QStringLiteral("Titulo do Video")});
    grdVideos->setSortingEnabled(true);
    // Column -1 means no sorting: rows stay in the order the query gave until the user clicks a
    // header.
    grdVideos->sortByColumn(-1, Qt::AscendingOrder);
    layout->addWidget(grdVideos);

    auto *rodape = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total registro: 0"), this);
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    btnTocar = new QPushButton(QStringLiteral("&Tocar Video"), this);
    btnTocar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(btnTocar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);

    connect(btnTocar, &QPushButton::clicked, this, &TdfmPesquisarVideos::AbreVideo);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click or Enter on a row of either level.
    connect(grdVideos, &QTreeWidget::activated, this, [this] { AbreVideo(); });
    connect(grdVideos->header(), &QHeaderView::sortIndicatorChanged, this, [this] { focaPesquisa(); });
    // The pointer follows the window built last and turns null by itself when that window is
    // destroyed.
    dfmPesquisarVideos = this;
}

TdfmPesquisarVideos::~TdfmPesquisarVideos() = default;

void TdfmPesquisarVideos::carrega(const QString &palavras, const QString &tela)
{
    // Both queries run before the tree is cleared, so one that throws leaves the earlier rows in
    // place.
    const QVector<TVideoTreinamento> superior = DadosVideos::Pesquisa(*DM->unConn, palavras, tela);
    const QVector<TVideoTreinamento> inferior = DadosVideos::Todos(*DM->unConn);

    grdVideos->clear();
    for (const TVideoTreinamento &v : superior)
    {
        auto *linha = new QTreeWidgetItem(grdVideos, {v.tela});
        linha->setData(0, papelIdArquivo, v.idArquivo);
        if (!v.teladfm)
            continue; // NULL links to nothing, as in the store's own join
        // Each upper row gets every video of its window, itself included. Two videos filed under
        // dfmBanco therefore give two upper rows with two children each.
        for (const TVideoTreinamento &outro : inferior)
        {
            if (outro.teladfm.value_or(QString()) != *v.teladfm)
                continue;
            auto *video = new QTreeWidgetItem(linha, {QString(), outro.titulo});
            video->setData(0, papelIdArquivo, outro.idArquivo);
        }
    }
    // With a current row set, the play button works without a click in the tree.
    if (grdVideos->topLevelItemCount() > 0)
        grdVideos->setCurrentItem(grdVideos->topLevelItem(0));
    // This counts the videos of the whole store, whatever words or window filtered the upper
    // level.
    lblTotal->setText(QStringLiteral("Total registro: %1").arg(inferior.size()));
}

int TdfmPesquisarVideos::Pesquisar(const QString &palavras, const QString &tela)
{
    try
    {
        carrega(palavras, tela);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // 0 equals QDialog::Rejected, so a caller sees a failed load as a closed window.
        return 0;
    }
    return exibe(this);
}

// The lower-level row in front: the current one, or the first of the current upper row (its own video when the
// row links to none).
int TdfmPesquisarVideos::idArquivoAtual() const
{
    const QTreeWidgetItem *atual = grdVideos->currentItem();
    if (!atual)
        atual = grdVideos->topLevelItem(0);
    // A parentless item is an upper row. If it carries id 7 and its first child id 4, video 4 is
    // played.
    if (atual && !atual->parent() && atual->childCount() > 0)
        atual = atual->child(0);
    return atual ? atual->data(0, papelIdArquivo).toInt() : 0;
}

void TdfmPesquisarVideos::AbreVideo()
{
    // With rows present, idArquivoAtual finds an item to read; its 0 stands for an empty tree.
    if (grdVideos->topLevelItemCount() == 0)
        return;
    const int idArquivo = idArquivoAtual();
    try
    {
        const QString pasta = PastaVideos();
        if (!QDir().mkpath(pasta))
            throw std::runtime_error(("Não foi possível criar a pasta " + pasta).toStdString());
        // The player comes first, so no video content is read while there is nothing to play it
        // with.
        const QString programa = preparaPlayer(pasta);

        const QByteArray video = DadosVideos::ConteudoPorId(*DM->unConnAux, idArquivo);
        if (video.isEmpty())
        {
            Mensagem(QStringLiteral("Esse Video Tutorial ainda não foi \"baixado\", utilize o KivoAtualizador na aba "
                                    "videos para atualizar!"),
                     MsgInformation);
            return;
        }
        // One file per id: playing video 7 again rewrites video_7.wmv instead of adding a copy.
        const QString arquivo = QDir(pasta).absoluteFilePath(QStringLiteral("video_%1.wmv").arg(idArquivo));
        if (!gravaArquivo(arquivo, video))
        {
            Mensagem(QStringLiteral("Esse video já esta aberto!"), MsgError);
            return;
        }
        // The arguments are the video's path and then the options, for example video_7.wmv, /play,
        // /close.
        if (!Lancador()(programa, QStringList{arquivo} + opcoesPlayer()))
            throw std::runtime_error(("Não foi possível iniciar " + programa).toStdString());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
        return;
    }
    // Reached only once the player has started; each earlier exit leaves the window open for
    // another choice.
    done(QDialog::Accepted);
}

void TdfmPesquisarVideos::focaPesquisa()
{
    // isVisibleTo ignores whether the dialog itself is on screen yet, so only a hidden panel stops
    // the focus move.
    if (edtPesquisa->isVisibleTo(this) && edtPesquisa->isEnabled())
        edtPesquisa->setFocus();
}

void TdfmPesquisarVideos::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F3: focaPesquisa(); return;
    // Handled here because QDialog would otherwise press the default button, and Enter in the
    // search field would start a video.
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!grdVideos->hasFocus())
        {
            QKeyEvent copia(e->type(), e->key(), e->modifiers());
            QCoreApplication::sendEvent(grdVideos, &copia);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

void MostraVideosDaJanela(QWidget *ativa)
{
    QString tela;
    // The name is compared without regard to case; the main window leaves tela empty, which means
    // no filter.
    if (ativa && ativa->objectName().toLower() != QLatin1String("dfmprincipal"))
        tela = ativa->objectName();
    auto *janela = new TdfmPesquisarVideos(ativa ? ativa->window() : nullptr);
    janela->Pesquisar(QString(), tela);
    delete janela;
}
