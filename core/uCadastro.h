// uCadastro: the register window that every register of the suite builds on.
//
// One record query (cached updates on the main connection), two pages ("&Pesquisa" with filters and grid,
// "&Dados" with the row's fields), the key set "&Novo (F2)" ... "&Fechar (ESC)" that runs its action whatever the
// buttons' state, the button states of stDados, the footer " Registro n/m", sorting by column title, Ctrl+L and the
// question when closing with a row in edition. A register states only its table, permissions, filters, fields and
// checks; the save and delete roads stay here.
#pragma once

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uDadosCadastro.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QGridLayout;
class QHBoxLayout;

class TdfmCadastro : public QWidget
{
    Q_OBJECT
public:
    // What varies from one register to the next.
    struct TConfiguracao
    {
        QString titulo;    // "Cadastro e Manutenção de Contador"
        QString entidade;  // "Contador", for the locate prompt
        QString tabela;    // "contador"
        QString sequencia; // "seq_contador_id"
        QString alias;     // "ct", the table's alias in the search
        int permissaoIncluir = 0;
        int permissaoAlterar = 0;
        int permissaoExcluir = 0;
    };

    explicit TdfmCadastro(const TConfiguracao &cfg, QWidget *parent = nullptr);

    using TPesquisa = std::function<bool(const QString &texto, QString &codigo, QString &nome)>;

    TDBQuery *qrDados;
    TDatasetModel *modelo;
    QTabWidget *pcCadastro;
    QWidget *tsPesquisa;
    QWidget *tsDados;
    QGridLayout *pnlFiltros; // the register's filter boxes
    QFormLayout *pnlCampos;  // the register's fields
    QTableView *grdDados;
    QLabel *lblRegistro;  // footer: " Registro n/m"
    QLabel *lblLocalizar; // footer: " Utilize Ctrl+L para localizar um registro"
    QPushButton *btnNovo, *btnAlterar, *btnSalvar, *btnExcluir, *btnFechar, *btnBuscar, *btnLimpar;
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo;

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    virtual void btnFecharClick();
    void btnBuscarClick();
    void btnLimparClick();
    void btnPrimeiroClick(QPushButton *botao); // the four navigation buttons
    void localiza(const QString &texto);
    void ordenaPor(int coluna);
    virtual void stDados();
    bool emEdicao() const { return qrDados->modified(); }

    // The window's events, each in its routine: the buttons' keys, the first search when shown, the close with its
    // question, Ctrl+L and Enter in the grid, the grid's titles, the page change a row in edition refuses, and
    // Enter in the other controls.
    virtual void FormKeyDown(QKeyEvent *e);
    virtual void FormShow();
    virtual void FormClose(QCloseEvent *e);
    bool FormCloseQuery();              // the question before closing with a row in edition (true: it may close)
    bool grdDadosKeyDown(QKeyEvent *k); // true when the key was taken
    void grdDadosTitleClick(int coluna);
    bool pcCadastroChanging() const; // false: the page stays
    bool edCodigoKeyPress(QObject *o, QKeyEvent *k);
    // A code box's events as the base gives them: the name of a typed code beside it, Enter on a name acting as
    // the look-up button, and that button's look-up.
    void mostraNomeDoCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &colunaNome);
    bool teclaNoCodigo(QLineEdit *codigo, QKeyEvent *k);
    void pesquisaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &colunaNome,
                        const TPesquisa *pesquisa);

    // A field editor bound to a column: the row is copied into the editors after a move and back before a save.
    enum TCaixa
    {
        cxTexto,      // as typed
        cxMaiusculas, // upper case
        cxMinusculas, // lower case
        cxNumero,     // a number in the regional format
        // Brazilian numbers shown with their usual marks; the row keeps only their letters and digits.
        cxCPF,  // 000.000.000-00
        cxCNPJ, // AA.AAA.AAA/AAAA-00: letters or digits in the first twelve places, digits in the check digits
        cxCEP,  // 00000-000
        cxFone, // (00) 0000-0000 or (00) 00000-0000, laid out when the box is left
    };
    QLineEdit *campo(const QString &coluna, const QString &rotulo, int largura, TCaixa caixa = cxMaiusculas);
    // What the row keeps of a marked number: its letters (in upper case) and digits.
    static QString SemMarcas(const QString &texto);
    // Changes how a field box shows its column (the CPF or CNPJ of a company that may be a rural producer).
    void mudaCaixa(QLineEdit *editor, TCaixa caixa);
    // A yes/no column shown as a check box.
    QCheckBox *campoLogico(const QString &coluna, const QString &rotulo);
    // A search filter box on the next line of the filters; `digitos` admits digits only.
    QLineEdit *filtroTexto(const QString &rotulo, const QString &nome, bool digitos = false);
    // The next line of the filters with its label; the caller adds its controls from column 1.
    int proximaLinhaFiltro(const QString &rotulo);
    // A column holding one of a few values, shown by their texts.
    QComboBox *campoLista(const QString &coluna, const QString &rotulo,
                          const QVector<QPair<QString, QVariant>> &opcoes);
    // A whole number stepped or typed between `minimo` and `maximo`; an empty column shows the minimum.
    QSpinBox *campoInteiro(const QString &coluna, const QString &rotulo, int minimo, int maximo);
    // A text of several lines: Enter breaks the line there.
    QPlainTextEdit *campoMemo(const QString &coluna, const QString &rotulo);
    // A date column in a date editor (typed or from its calendar); an empty column shows blank.
    QDateEdit *campoData(const QString &coluna, const QString &rotulo);
    // Moves the rows of these fields into a group box with this title, where the first of them was.
    QGroupBox *grupoCampos(const QString &titulo, const QList<QWidget *> &campos);

protected:
    // Search: the SELECT without ORDER BY (with "0 = 0" and the filters' conditions) and its parameters.
    virtual QString textoBusca(TDBParams &params) = 0;
    virtual void limpaFiltros() = 0;
    // Checks before the save, in order; false stops it (each shows its own message).
    virtual bool validaGravacao() = 0;
    // A check before the delete question (references the foreign keys cannot see); false stops it.
    virtual bool podeExcluir() { return true; }
    // The question asked before a deletion (empty: none is asked).
    virtual QString perguntaExcluir() const;
    // The prompt of Ctrl+L's input box for the column titled `rotulo`.
    virtual QString perguntaLocalizar(const QString &rotulo) const;
    // Puts the data page's fields in a frame with this title.
    void tituloDados(const QString &titulo);
    // A check before the current row enters edition (a row delivered with the system); false stops it.
    virtual bool podeAlterar() { return true; }
    // Writes the checked row: Gravar and the commit of the main connection; false leaves the row in edition.
    virtual bool gravaRegistro();
    // The notice after a save: what was saved and its number.
    virtual QString textoGravado(const QString &id) const;
    // The wait panel's text while the list is searched.
    virtual QString textoAguardeBusca() const;
    // The refusal of a delete with no current row.
    virtual QString textoSemSelecao() const;
    // Deletes the current row after the question: Excluir with its message; false when refused or failed.
    virtual bool excluiRegistro();
    // Enter in a field or filter box: on to the next control, or the look-up of a code box holding a name.
    virtual void enterNoEditor(QLineEdit *editor);
    // Enter in the grid: the focus goes to the next control.
    virtual void enterNaGrade() { focusNextChild(); }
    // Whether Ctrl+L on the list's name column looks the text up in the database (contained, accents and case
    // ignored) instead of the grid's own search (the column begins with it, case ignored).
    virtual bool localizaNomeNoBanco() const { return true; }
    // Closing with a row in edition: whether the window asks before it cancels the edition, and the answer its
    // question offers first (Sim true, Não false).
    virtual bool perguntaAoFechar() const { return true; }
    // What closing counts as an edition to ask about: the row's, unless the register edits more beside it.
    virtual bool edicaoAoFechar() const { return emEdicao(); }
    // Whether "&Alterar (F3)" asks its permission before it looks for a current row.
    virtual bool alterarPedePermissaoPrimeiro() const { return false; }
    // Whether the save strips the accents of the row's texts.
    virtual bool tiraAcentos() const { return true; }
    virtual bool fecharPadraoSim() const { return false; }
    // Whether Ctrl+L can locate by that sort column.
    virtual bool localizavel(const QString &coluna) const { return !coluna.isEmpty(); }
    // The editor that takes the focus when a row enters edition.
    virtual QWidget *focoEdicao() = 0;
    // After the row was copied into the editors.
    virtual void registroCarregado() {}
    // The ORDER BY of the first search: the list's second column unless the register orders otherwise.
    virtual QString ordemInicial() const;

    // Large enough for the record's fields without scrolling; the main frame bounds it to its area.
    QSize sizeHint() const override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // A code column that names a row of another table: its name is shown beside the code while in edition (with
    // `mudou`, by that routine of the register, a thin call of mostraNomeDoCodigo).
    void descreveCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &colunaNome,
                        std::function<void()> mudou = {});
    // The code typed must be a whole number naming a row of `tabela` (empty passes); the record's `colunaRegistro`
    // is cleared when it names none.
    bool validaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &colunaNome,
                      const QString &colunaRegistro, const QString &nomeCampo, const QString &titulo);
    // The look-up button of a code box: a numeric code searches by its row's name, other text by itself, nothing
    // lists all; a choice fills both boxes, a cancel empties them. With `clique` the button runs that routine of
    // the register, with `tecla` Enter in the box does (each a thin call of pesquisaCodigo, teclaNoCodigo).
    QPushButton *ligaPesquisa(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &colunaNome,
                              const TPesquisa *pesquisa, std::function<void()> clique = {},
                              std::function<bool(QKeyEvent *)> tecla = {});
    // A tax number typed into `editor`: kept as its digits when valid, else refused with `msg`.
    void validaDocumento(QLineEdit *editor, const QString &coluna, bool (*valido)(const QString &), const QString &msg);
    // The "Campo:" search filter: the table's commented columns, then the condition on the chosen one.
    using TCampoReferencia = ::TCampoReferencia;
    void carregaCampos(QComboBox *cbCampo, const QStringList &excluidas);
    QString fFiltroCampos(QComboBox *cbCampo, QLineEdit *edValor, const QVector<TCampoReferencia> &referencias,
                          TDBParams &params);

    void registroParaEditores();
    void editoresParaRegistro();
    void pCancelaEdicao();
    QString ordem() const { return fOrdem; }

    TConfiguracao fCfg;

private:
    void nomeiaCampo(const QString &coluna, const QString &rotulo);
    void montaPesquisa();
    void montaDados();
    QHBoxLayout *montaBotoes();
    void ligaSinaisCadastro();
    struct TVinculo
    {
        QLineEdit *editor;
        QString coluna;
        TCaixa caixa;
    };
    QVector<TVinculo> fVinculos;
    class QScrollArea *fRolagemCampos = nullptr;
    int fLinhasFiltro = 0;
    QHash<QLineEdit *, QPushButton *> fPesquisas;                       // code boxes with their look-up buttons
    QHash<QLineEdit *, std::function<bool(QKeyEvent *)>> fTeclasCodigo; // the register's own key routines
    QVector<QPair<QCheckBox *, QString>> fLogicos;
    QVector<QPair<QComboBox *, QString>> fListas;
    QVector<QPair<QSpinBox *, QString>> fInteiros;
    QVector<QPair<QPlainTextEdit *, QString>> fMemos;
    QVector<QPair<QDateEdit *, QString>> fDatas;
    QString fOrdem;
    bool fOrdemAscendente = true;
    QString fCondicaoExtra; // ids of saved rows added with OR
    bool fCarregando = false;
};
