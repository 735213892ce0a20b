// unPesquisarVideos: the training videos window TdfmPesquisarVideos, the videos of the update store that explain
// one window, played by an outside player that itself comes from the store ("player.zip").
//
// Files live in the folder "Videos" under the current working folder. The player and its options are settings of
// section "Videos" of the workstation settings file: "Player" (a name inside that folder, or a full path to a
// player installed on the workstation; "mpc-hc.exe" when absent) and "OpcoesPlayer" (blank-separated, "/play
// /close" when absent). The player gets the video's full path, so it finds the file wherever it starts, and is
// started through the launcher with an argument list, never a shell.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TdfmPesquisarVideos : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmPesquisarVideos(QWidget *parent = nullptr);
    ~TdfmPesquisarVideos() override;

    // Upper level: one row per video, its window's title under "Telas"; lower level: the titles of every video
    // of that window (same arq_video_teladfm).
    QTreeWidget *grdVideos;
    QLabel *lblTotal;
    QPushButton *btnTocar;
    QPushButton *btnFechar;
    QWidget *pnlPesquisa; // the tag search panel, created hidden
    QLineEdit *edtPesquisa;

    // Fills the lists (search words matched in the tags, a window's component name; either empty for none) and
    // shows the window modally. A failure is shown and the window is not. Returns the modal result (0 when not
    // shown).
    int Pesquisar(const QString &palavras, const QString &tela);
    // Plays the video of the current row; closes the window with OK once the player is started.
    void AbreVideo();

    // Shows the dialog; replaceable so that tests answer it without a user.
    static std::function<int(TdfmPesquisarVideos *)> exibe;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carrega(const QString &palavras, const QString &tela);
    int idArquivoAtual() const;
    void focaPesquisa();
};

extern QPointer<TdfmPesquisarVideos> dfmPesquisarVideos;

// The folder of the videos and the player: "Videos" under the current working folder.
QString PastaVideos();

// What the main window's "Video Tutorial" button does: the videos of the active window (all of them when the
// active window is the main window itself or none), the window freed afterwards.
void MostraVideosDaJanela(QWidget *ativa);
