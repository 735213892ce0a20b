// unNfeGerencial: TdfmNfeGerencial (global dfmNfeGerencial), the NF-e console: the search of the NF-e and NFC-e
// the system holds, the fiscal requests the monitor then performs, and the documents, files and derived
// documents of the chosen rows. The rules live in uConsoleNfe, uNfeAvulsa and the issuing module TDmNfe.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QTableView;
class QTemporaryDir;
class QWebEngineView;
class TDBQuery;
class TDatasetModel;
struct TFiltroNfe;

class TdfmNfeGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmNfeGerencial(QWidget *parent = nullptr);
    ~TdfmNfeGerencial() override;

    // Filters.
    QLineEdit *edNumero, *edChave, *edEmpresa, *edOperacao;
    QPushButton *btnEmpresa, *btnOperacao;
    QCheckBox *ckSpedInicial, *ckSpedFinal, *ckCartaCorrecao, *ckSaida;
    QDateEdit *edSpedInicial, *edSpedFinal, *edDataInicial, *edDataFinal;
    QListWidget *lstStatus;
    // Commands.
    QPushButton *btnBuscar, *btnLimpar, *btnAlterar, *btnNovo, *btnFechar;
    QPushButton *btnAutorizacao, *btnConsultar, *btnContigencia, *btnCancelamento, *btnCorrecao, *btnInutilazacao;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BtnInutilizacao, *btnEmail, *btnReceituario, *BitBtn4;
    QMenu *pmNfe;
    QAction *VerificaStatusdaNota1, *VoltarNfeparaEdio1, *Mudarparaadataatual1, *AbrirXMLnoBrowser1,
        *CapturarXMLdoArquivo1, *AnalizarXML1, *SalvarXML1, *VisualizaodeNfe1, *Selecionartodos1;
    // The event panel of cancellation (Tag 1) and correction letter (Tag 2).
    QWidget *pEventoNFE;
    QLabel *lblEvento;
    QPlainTextEdit *edJustificativa;
    QPushButton *btnConfirmar, *btnCancelar;
    int tagEvento = 0;
    int idEvento = 0; // the memo's Tag: the document the panel collects for
    // The list.
    QStackedWidget *paginas;
    QWidget *abaPrincipal, *abaNavegador;
    QTableView *grdNfe, *grdItens;
    QLabel *lblChave, *lblEmails, *lblTotal;
    TDBQuery *qrNfe, *qrItens;
    // The browser page.
    QWebEngineView *WebBrowser1 = nullptr; // made the first time the validator page is opened
    QProgressBar *pbNavegador;
    QPushButton *btnSelecionar;
    int tagNavegador = 0;

    int id_empresa = 0;
    int id_operacao = 0;
    int id_status = 0;

    // Search and list.
    void btnBuscarClick();
    void btnLimparClick();
    void edEmpresaButtonClick();
    void edOperacaoButtonClick();
    void Selecionartodos1Click();
    // The list page shown and the states listed by their descriptions.
    void FormCreate();
    // The first showing: the list stays empty until a search; the layout comes on the first tick.
    void FormShow();
    // The user's stored layout of the list grid.
    void Timer1Timer();
    // Closing lets the menu open a new console.
    void FormClose();
    // The list grid's table menu: spreadsheet, the user's layout stored or dropped, the grid's print.
    enum TBotaoGrade
    {
        bgExportar,
        bgSalvarLayout,
        bgApagarLayout,
        bgImprimir
    };
    void grdNfeDBTableView1NavigatorButtonsButtonClick(TBotaoGrade botao);
    // The list row of document `id` made current (and the only one selected, unless `manterSelecao`); false when it
    // is not listed.
    bool focaDocumento(int id, bool manterSelecao = false);
    // The documents selected, in selection order.
    QVector<int> selecionados() const;

    // Fiscal requests.
    void btnAutorizacaoClick();
    void VerificaStatusdaNota1Click();
    void btnConsultarClick();
    void btnContigenciaClick();
    void btnCancelamentoClick();
    void btnCorrecaoClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    void btnInutilazacaoClick();
    void VoltarNfeparaEdio1Click();
    void Mudarparaadataatual1Click();

    // Documents, files and derived documents.
    void btnAlterarClick();
    // Enter in a filter field moves to the next field.
    void edNumeroKeyPress();
    // A double click on a row: the view and change button.
    void grdNfeDBTableView1DblClick();
    // Esc, F3, F4, F6 and F10 as the window's buttons.
    void FormKeyDown(QKeyEvent *e);
    void btnNovoClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BtnInutilizacaoClick();
    void btnEmailClick();
    void btnReceituarioClick();
    void BitBtn4Click();
    // The documents "Gerar Manifesto" takes (the selected ones, else the focused one): false, told, when one of
    // them is not authorised.
    bool InsereLista(QVector<int> &ids);
    void AbrirXMLnoBrowser1Click();
    void CapturarXMLdoArquivo1Click();
    void AnalizarXML1Click();
    void SalvarXML1Click();
    // The stored XML of one document added to the archive `zip`, named by its key; raises on failure.
    void SalvaXMLZip(int id, const QString &zip);
    void VisualizaodeNfe1Click();
    void btnSelecionarClick();

    // The dialogs and the shell, replaceable so that tests answer them without a user.
    static std::function<QString(QWidget *, const QString &nomeInicial)> escolheArquivoSalvar;
    static std::function<QString(QWidget *)> escolhePasta;
    static std::function<QString(QWidget *)> escolheArquivoXml;
    static std::function<void(const QString &arquivo)> abreArquivo;
    // The MDF-e generation of the authorised NF-e chosen (the MDF-e module's, set by the program); unset, the
    // button says it is not available.
    static std::function<bool(const QVector<int> &ids)> gerarManifesto;
    // The validator page's address (settings file, section "NFe", key "ValidadorXml").
    static QString EnderecoValidador();

signals:
    // The validator page has loaded and been given the document's XML (or told there is none).
    void validadorPreenchido();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *v);
    void montaAcoes(QVBoxLayout *v);
    void montaGrades(QVBoxLayout *v);
    void montaEvento(QVBoxLayout *v);
    void montaDocumentos(QVBoxLayout *v);
    void montaMenu();
    void montaNavegador();
    void ligaSinais();
    int idAtual() const;
    int documentoDoComando(int permissao);
    bool listaVazia() const;
    bool permite(int permissao);
    TFiltroNfe filtro(bool &ok);
    void linhaMudou();
    void releLista();
    void mostraEvento(int tag, int id);
    // The dates of one document in edition or rejected changed (another state is left as it is); a failure is told
    // at once after `prefixo` and gives false.
    bool mudaDataDe(int id, const QString &prefixo);
    // The number the list shows for a document, for the failures of a run over several rows.
    QString numeroDaLista(int id) const;
    // Rebuilds and signs a document still in edition or rejected before its XML is shown, saved or printed
    // (TDmNfe::CarregaNFE on an engine of its own); false, with the reason told, when it cannot be configured or built.
    bool preparaDocumento(int id);
    void WebBrowser1DocumentComplete(bool ok);
    TDatasetModel *fModeloNfe, *fModeloItens;
    QTemporaryDir *fTemporaria = nullptr;
    int fIdValidador = 0;
    bool fMostrado = false;
};

extern QPointer<TdfmNfeGerencial> dfmNfeGerencial;

void RegistraJanelaNfeGerencial();
