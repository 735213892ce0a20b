// unNfeGerencialAltera: the NF-e editor, one NF-e or NFC-e through the rows of its relational mirror.
//
// The editor works on a connection of its own, in one transaction that only its save commits: the rows that its
// steps apply at once (items, transport, billing, references, the tax panels) wait there with the save's, and
// closing without saving, or a save that fails, rolls all of them back. Controls are bound to the datasets of
// its own TdmNfeGerencial: a change typed in a control puts its dataset in edition (or appends its row when the
// group has none), and the dataset's moves and changes are shown back in the controls.
#pragma once

#include "core/data/DBConnection.h"
#include "core/data/DatasetModel.h"
#include "issuing/unDmNfeGerencial.h"
#include "management/unNfeGerencialOpcoes.h"

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TDatasetModel;

class TdfmNfeGerencialAltera : public QWidget
{
    Q_OBJECT
public:
    // Opens the editor on one document, or brings the open one to the front (not reloading it).
    static TdfmNfeGerencialAltera *Abre(QWidget *parent, qint64 idNfe);

    explicit TdfmNfeGerencialAltera(qint64 idNfe, QWidget *parent = nullptr);
    ~TdfmNfeGerencialAltera() override;

    TdmNfeGerencial *dm() const { return fDm.get(); }
    TDBConnection *conexao() const { return fConexao.get(); }
    qint64 idNfe() const { return fIdNfe; }

    // Writes every changed group in its order, recomputes the totals, commits; true when it ran to its end. An
    // exception stops it and reaches the caller.
    bool Gravar();
    // The summary of the last save.
    QString resumo() const { return fResumo; }
    // The status lock: editable only in edition, rejected or closed (the argument has no effect); a banner says
    // why the window is read-only otherwise.
    void pInativaCampos(bool Ativa);
    // Copies the tax rows of one item's product row to another's.
    void pDuplicaRegraFiscal(int origem, int destino);
    // The totals row from the items, applied.
    void Soma_Totais();
    bool editavel() const { return fEditavel; }

    // Buttons that the keys and the tests press.
    void btnFecharClick();
    void btnSalvarClick();
    void btnSalvarFecharClick();
    void btnAdicionarProdutoClick();
    void btnExcluirProdutoClick();
    void btnRecalculaDifalClick();

    // Runs one step of the user's: a failure is told and undone back to where the step began (a savepoint),
    // leaving the rest of the editor's work in its transaction.
    void passo(const std::function<void()> &acao);

    QTabWidget *pcPrincipal, *pcDadosNfe, *pcProdutos, *pcTributos;
    QPushButton *btnFechar, *btnSalvar, *btnSalvarFechar;
    QWidget *pnlRodape; // the bottom panel of the three buttons
    QLabel *lblID;
    QLabel *lblSomenteLeitura = nullptr; // why the document cannot be changed, shown only then
    QWidget *pAutorizacaoEnvio, *pAutorizacaoRetorno, *pCancelamento, *pCartaCorrecao, *pInutilizacao;
    QWidget *pnlContingencia;
    QComboBox *cmbRegimeICMS, *cmbTipoDocumento;
    QComboBox *cmbTipoCalculoPIS, *cmbTipoCalculoPISST, *cmbTipoCalculoCOFINS, *cmbTipoCalculoCOFINSST;
    QComboBox *cmbTipoCalculoIPI;
    QComboBox *cmbCstICMS, *cmbCsosnICMS, *cmbCstIPI, *cmbCstPIS, *cmbCstCOFINS;
    QLineEdit *edNomeDestinatario, *edNCM;
    QCheckBox *chkRetirada, *chkEntrega, *chkAutomaticoICMS, *chkAutomaticoICMSST;
    QCheckBox *chkAutomaticoIPI, *chkAutomaticoPIS, *chkAutomaticoCOFINS;
    QGroupBox *gbICMS, *gbICMSST, *gbRetirada, *gbEntrega;
    QTableView *grdItens;
    QRadioButton *rbNotaFiscal, *rbCTe, *rbNFe;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // The bottom panel resized: "Salvar e Fechar" takes the top and height of "&Salvar (F4)", centred across it.
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // ---- bindings --------------------------------------------------------------------------------------------
    enum TTipoLiga
    {
        tlTexto,
        tlNumero,
        tlData,
        tlHora,
        tlDataHora,
        tlLista,
        tlMemo,
        tlRotulo,
    };
    struct TLiga
    {
        TDBQuery *q;
        QString campo;
        QWidget *w;
        TTipoLiga tipo;
        int casas;
    };
    void liga(QWidget *w, TDBQuery *q, const QString &campo, TTipoLiga tipo, int casas = 2);
    void carrega(TDBQuery *q);
    void carregaLiga(const TLiga &l);
    void escreve(const TLiga &l);
    QVariant valorDoControle(const TLiga &l) const;
    // Puts the dataset's current row in edition, appending one when the group has none.
    static void editaOuInsere(TDBQuery *q);
    // Writes a value into the current row, in edition; a value already there changes nothing. Amounts go as
    // Currency and typed numbers as TDecimal, so the row keeps every digit.
    static void poe(TDBQuery *q, const QString &campo, const QVariant &valor);
    // The current row's amount, exact; 0 when the group is closed, empty or lacks the column.
    static Currency moeda(TDBQuery *q, const QString &campo);
    // Empties a column of the current row (nothing when it is empty already).
    static void limpa(TDBQuery *q, const QString &campo);

    QLineEdit *texto(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome);
    QLineEdit *numero(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome,
                      int casas = 2);
    QLineEdit *dataHora(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome,
                        TTipoLiga tipo);
    QComboBox *lista(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome,
                     std::span<const TOpcaoNfe> opcoes);
    // A pick list over a look-up dataset (filled when the window opens).
    QComboBox *listaConsulta(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                             const QString &nome, TDBQuery *consulta, const QString &codigo, const QString &textoCampo);
    QPlainTextEdit *memo(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome);
    QLabel *rotulo(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo, const QString &nome);
    QPushButton *botao(QLayout *l, const QString &texto, const QString &nome, const QString &dica = QString());
    // A city box with its look-up button; the chosen city goes to `campoCodigo` (and its name to `campoNome`).
    QLineEdit *cidade(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campoCodigo,
                      const QString &campoNome, const QString &nome, QComboBox *uf);
    void preencheListasConsulta();

    // ---- pages -----------------------------------------------------------------------------------------------
    void montaPaginas(class QVBoxLayout *raiz);
    void montaRodape(class QVBoxLayout *raiz);
    void ligaModulo();
    void criaSituacaoIcms(class QVBoxLayout *v);
    void criaPaineisIcms(class QVBoxLayout *v);
    void criaCamposIcms();
    void grupoLocal(class QFormLayout *f, QCheckBox *&caixa, class QGroupBox *&gb, const QString &titulo, TDBQuery *q,
                    const QString &nome);
    void criaDadosNfe(QWidget *pagina);
    void criaIdentificacao(QWidget *esquerda);
    void criaNumeracao(QWidget *direita);
    QGroupBox *painelRetorno(QFormLayout *g, const QString &nome, const QString &titulo,
                             std::initializer_list<std::pair<const char *, const char *>> campos);
    void criaEmitente(QWidget *pagina);
    void criaDestinatario(QWidget *pagina);
    void criaProdutos(QWidget *pagina);
    QWidget *criaListaItens();
    QWidget *criaDadosProduto();
    QWidget *criaInfAdicionaisItem();
    QWidget *criaTributos();
    void criaIcms(QWidget *pagina);
    void criaIpi(QWidget *pagina);
    void criaContribuicao(QWidget *pagina, bool pis);
    void criaDifal(QWidget *pagina);
    void criaTotais(QWidget *pagina);
    void criaTransporte(QWidget *pagina);
    QWidget *criaTransportador();
    QWidget *criaRetencaoTransporte();
    QWidget *criaVeiculo();
    QWidget *criaVolumes();
    void grupoFilhos(QVBoxLayout *vv, const QString &titulo, TDBQuery *q, const QString &tabela,
                     const QString &campoPai, TDBQuery *pai, const QVector<TGridColumn> &colunas,
                     const QVector<std::pair<QString, QString>> &edits, const QString &prefixo);
    void criaCobranca(QWidget *pagina);
    QWidget *criaReferencias(int tipo);
    QTableView *gradeReferencias(int tipo);
    // A read-only grid over `q` whose current row follows the query's record.
    QTableView *gradeDaConsulta(TDBQuery *q, const QVector<TGridColumn> &colunas, const QString &nome);
    void camposReferenciaNfe(QFormLayout *f);
    void camposReferenciaProdutor(QFormLayout *f);
    void camposReferenciaEcf(QFormLayout *f);
    void botoesReferencia(QFormLayout *f, int tipo);
    void criaInfAdicionais(QWidget *pagina);

    void abreTudo();
    void regraContingencia();
    void paginaMudou(int indice);
    void subPaginaProdutoMudou(int indice);
    void abaTributoMudou(int indice);
    void mostraTipoDocumento(bool cnpj);
    void pesquisaDestinatario();
    void retiradaEntrega(QCheckBox *caixa, QGroupBox *grupo, TDBQuery *q, bool marcada);
    void liberaChaves();

    // ---- items and taxes -------------------------------------------------------------------------------------
    bool itemLigadoADocumento();
    void adicionaProduto();
    void excluiProduto();
    void pesquisaNcm();
    void regraRegime();
    void regraPaineisIcms();
    void calculaIcms();
    void calculaIcmsST();
    void regraCstIpi();
    void regraTipoCalculoIpi();
    void calculaIpi();
    void regraCstContribuicao(bool pis);
    void regraTipoCalculo(bool pis, bool st);
    void calculaContribuicao(bool pis);
    void difalBotao(int acao);

    // ---- transport, billing, payments, references ------------------------------------------------------------
    void garanteTransporte();
    void gravaGrupos(qint64 id);
    void gravaIpiDevolvido(qint64 id);
    void confirmaFilho(TDBQuery *q, const QString &tabela, const QString &campoPai, TDBQuery *pai);
    void excluiLinha(TDBQuery *q);
    void faturaBotao(int acao);
    void duplicataBotao(int acao);
    void pagamentoBotao(int acao);
    void referenciaBotao(int tipo, int acao);
    void mostraReferencia(int tipo);
    void tipoReferencia(const QString &tipoRef);

    // ---- save --------------------------------------------------------------------------------------------
    void GravaQuery(TDBQuery *q, const QString &nome);
    void aplica(TDBQuery *q);
    void preencheLinha(TDBQuery *q, const QString &tabela, std::span<const std::pair<const char *, QVariant>> valores,
                       bool vazios, const char *soNovo = nullptr);
    void recomecaTransacao();
    bool perguntaFechar();

    std::unique_ptr<TDBConnection> fConexao;
    // The editor's work since its last save: one transaction, rolled back when the window goes unsaved.
    std::optional<TDBTransaction> fTransacao;
    std::unique_ptr<TdmNfeGerencial> fDm;
    qint64 fIdNfe = 0;
    QString fResumo;
    bool fEditavel = false;
    bool fCarregando = false;
    bool fFechando = false;
    bool fAplicado = false; // rows applied at once since the last commit
    QVector<TLiga> fLigas;
    QSet<TDBQuery *> fSemAutoEdicao; // groups whose rows change only through their buttons
    QString fRefCampoChave = QStringLiteral("refnfe");
    int fTipoReferencia = 0;
    QSet<TDBQuery *> fLigadas;
    QVector<QPair<QComboBox *, std::pair<TDBQuery *, std::pair<QString, QString>>>> fListasConsulta;
    QVector<QWidget *> fTravaveis;
    QVector<QWidget *> fPaineisIcms; // by TPainelIcms
    QLineEdit *edSerie = nullptr, *edNumero = nullptr, *edChave = nullptr, *edCNF = nullptr, *edHSaida = nullptr;
    QLineEdit *edCNPJDest = nullptr, *edCPFDest = nullptr;
    QLabel *lblDocDest = nullptr;
    QComboBox *cmbTpEmis = nullptr, *cmbPaisDest = nullptr;
    QWidget *fTabIcms = nullptr, *fTabIpi = nullptr, *fTabPis = nullptr, *fTabCofins = nullptr;
    QWidget *fTabDifal = nullptr, *fTabIpiDevolvido = nullptr;
    QWidget *fTabTributos = nullptr, *fTabDadosProduto = nullptr;
    QLineEdit *edRefChave = nullptr;
    QVector<QWidget *> fRefPapel;
    QHash<QString, QLineEdit *> fCampos; // the bound edits of the item's taxes by "<dataset>.<column>"
};

extern QPointer<TdfmNfeGerencialAltera> dfmNfeGerencialAltera;

// Sets the console's hook that opens the editor.
void RegistraEditorNfe();
