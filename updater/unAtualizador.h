// unAtualizador: the window TdfmAtualizador of KivoAtualizador: the distributed files and videos with their
// versions on both sides, the receipt of a file that is out of date, and, behind Ctrl+Alt+S, the support tab that
// uploads the support's files with an account of its own.
//
// Settings (kivozunt.ini beside the updater): section "Connection" for the business database (TParametro);
// section "Atualizador" for the update database: WebHost, WebEndereco (numeric address), WebBanco, WebUsuario,
// WebSenha (scrambled as the connection password), WebPorta, and the reachability check InternetHost and
// InternetPorta (default: the update server itself) with InternetTempoMs; section "Suporte" of the support's
// machine only: SuporteUsuario and SuporteSenha, the account allowed to write the update database, and ArquivoMD5,
// the file whose database checksum the developer's button shows. Receiving needs read rights only.
#pragma once

#include "updater/uAtualizadorStore.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class TAguarde;

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

// The update database's settings, the reachability target and the support account.
struct TConfigAtualizador
{
    TConexaoWeb web;
    QString internetHost;
    int internetPorta = 5432;
    int internetTempoMs = 5000;
    QString suporteUsuario;
    QString suporteSenha;
    QString arquivoMD5;

    static TConfigAtualizador Le();
};

// One row of the file list Tb.
struct TArquivoAtualizador
{
    QString Arquivo;
    QString Extensao;
    int WebIdArquivo = 0;
    QString WebVersao;
    QDateTime WebData;
    QString WebSituacao;
    QString WebMD5; // first 20 characters
    int ServIdArquivo = 0;
    QString ServVersao;
    QDateTime ServData;
    QString ServSituacao;
    QString ServMD5; // first 20 characters
    QString nome() const { return (Arquivo + Extensao).toLower(); }
};

// The look of a row's button cell: its caption and whether it can be pressed.
struct TBotaoLinha
{
    QString texto;
    bool ativo = false;
};
// The enabled "Atualizar" and the disabled "Atualizado" of the file grid.
extern const TBotaoLinha BotaoAtivado;
extern const TBotaoLinha BotaoDesativado;
// The video grid's "Atualizar Video".
extern const TBotaoLinha BotaoReceberVideo;

class TdfmAtualizador : public QWidget
{
    Q_OBJECT
public:
    // Looks of the button cells: the file grid's by the row's server situation, the video grid's by whether the
    // video has something to fetch.
    static TBotaoLinha cxGrid1DBBandedTableView1Column1GetProperties(const QString &servSituacao);
    static TBotaoLinha cxGridDBTableView1BotaoGetProperties(bool desatualizado);
    // "Atualizar" of a file row and "Atualizar Video" of a video row.
    void BotaoAtivadoPropertiesButtonClick(int linha);
    void BotaoReceberVideoPropertiesButtonClick(int idArquivo);

    // `local` and `desenv` on the business database, `web` on the update database; the window owns none.
    TdfmAtualizador(TDBConnection &local, TDBConnection &desenv, TDBConnection &web, TConfigAtualizador config,
                    QWidget *parent = nullptr);
    ~TdfmAtualizador() override;

    // The programs' file list: on Linux a program's row is its lower-case file name, without extension.
    static QVector<TArquivoAtualizador> ArquivosDistribuidos();

    bool VerificaInternet();
    void CarregaArquivos();
    void cxButton1Click(); // "Verificar Versões"
    void cxButton4Click(); // "Verificar Videos"
    void RecebeArquivo(int linha);
    void RecebeVideo(int idArquivo);
    // Support upload of the current row's file (from the support folder), with its signature when a program.
    void EnviarArquivo(int linha);
    void EnviarRelatorios();
    // The video register of the support's database: "Abrir", "Verificar Videos na web", and per row "Enviar
    // Descrição" and "Enviar Tudo".
    void AbreCadastroVideos();
    void cxButton2Click();
    void EnviarVideo(int idVideo, bool somenteDescricao);
    QTableWidget *gridCadastroVideos = nullptr;
    // Editing the register: the navigator (append, post, cancel, refresh) over the current grid row and the
    // fields below it; "Video" loads a chosen file into the row, written with the post.
    void CarregaTelas();
    void NavegadorIncluir();
    void NavegadorGravar();
    void NavegadorCancelar();
    void NavegadorAtualizar();
    void cxDBBlobEdit1PropertiesButtonClick();
    QLineEdit *edTitulo = nullptr;
    QComboBox *cbTela = nullptr;
    QComboBox *cbTelaDfm = nullptr;
    QLabel *lbVideo = nullptr;
    QLineEdit *edTags = nullptr;
    // The file dialog of the "Video" field; tests put theirs.
    std::function<QString()> EscolheArquivo;
    // Saves the local store's copy of the current row's file into the support folder.
    void CopiaArquivoDaBase(int linha);
    void Button2Click(); // "Dropa Schema Atualizador"
    // The title with the program's version; the support tab hidden.
    void FormShow();
    void Button1Click(); // "Abre Tabela Tb": the list again from the store, or an empty one when it cannot be read
    void Button3Click(); // the database checksum of the developer's file (setting ArquivoMD5)
    // Every 100 ms the window handles what is pending, also while a long step holds the thread between calls.
    void Timer1Timer();
    QTimer *Timer1 = nullptr;
    void alternaSuporte();
    // The support's handlers under their own names: the keys, the file grid's two popup items and the register's
    // buttons ("Abrir", and "Enviar Descrição" / "Enviar Tudo" of a row).
    bool FormKeyDown(QKeyEvent *e);
    void MenuItem1Click();
    void Copiaoarquivojasalvonabaseparaapastalocal1Click();
    void cxButton3Click();
    void BotaoEnviarDescricaoPropertiesButtonClick(int idVideo);
    void BotaoEnviarVideoPropertiesButtonClick(int idVideo);

    const QVector<TArquivoAtualizador> &Tb() const { return fTb; }
    QTabWidget *pgControl = nullptr;
    QWidget *abaKivo = nullptr;
    QTabWidget *pgControlKivo = nullptr; // "Cadastro de Videos " and "Diversos"
    QTableWidget *cxGrid1 = nullptr;
    QTableWidget *gridVideos = nullptr;
    QProgressBar *progresso = nullptr;
    QLineEdit *edPastaSuporte = nullptr;
    bool suporteVisivel() const;

    // Messages (text, error?) and the support's database connection for uploads; tests put theirs.
    std::function<void(const QString &, bool)> Mensagens;
    std::function<std::unique_ptr<TDBConnection>()> ConexaoSuporte;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montaAplicativos();
    void montaVideos();
    void montaSuporte();
    void montaCadastroVideos(QWidget *cadastro);
    void montaMenuEnviar();
    // Every operation that reaches the update database checks the way there first.
    bool internetOuAviso();
    void conectaWeb();
    void mostraLista();
    void mostraProgresso(int posicao, int maximo);
    void escondeProgresso();
    TAtualizadorStore store(TDBConnection &web);
    // The store of a receipt, each of its steps shown in `aguarde`, the busy panel that replaces the last.
    TAtualizadorStore storeComEtapas(TDBConnection &web, std::unique_ptr<TAguarde> &aguarde);

    TDBConnection &fLocal;
    TDBConnection &fDesenv;
    TDBConnection &fWeb;
    TConfigAtualizador fConfig;
    QVector<TArquivoAtualizador> fTb;
    QMenu *fMenuEnviar = nullptr;
    void mostraRegistro(int linha);
    void abreCadastro(int idSelecionado);
    int idRegistroAtual() const;
    bool fIncluindo = false;
    QByteArray fVideoEscolhido;
    bool fTemVideoEscolhido = false;
};

// "..::| KIVO Sistemas - Atualizador | <version> |::.."
QString TituloAtualizador();
