// unMonitorKivo: the window of KivoMonitor (global dfmMonitorKivo): the queue grid, the service-status panel, the
// communication log, the developer page (support mode only) and the availability page, with the one-second queue
// timer and the 500 ms blink of the status label.
//
// The window takes the monitor's own database account on creation ("Connection": "Monitor User Name" and
// "Monitor Password", which default to the schema installer's monitor role) and never shows or logs its password.
#pragma once

#include "monitor/uFilaMonitor.h"

#include <QPointer>
#include <QVector>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

class TdfmMonitorKivo : public QWidget
{
    Q_OBJECT
public:
    // `envios` are the sending routines the pass calls (the data modules in the program, fakes in tests).
    explicit TdfmMonitorKivo(TEnviosMonitor &envios, QWidget *parent = nullptr);
    ~TdfmMonitorKivo() override;

    QPushButton *btIniciar;
    QTabWidget *pgControl;
    QWidget *abaFila, *abaConfiguracao, *abaDisponibilidade;
    QTableWidget *grdDados;
    QLabel *edtAmbiente, *edtVersao, *edtStatus, *edtUF, *edtDH, *edtTempo, *edtObs;
    QPlainTextEdit *mmLogGeral;
    QPlainTextEdit *mmLog; // developer log
    QLabel *lblStatus;
    QLabel *lblAviso; // the last failed pass, until a pass succeeds
    QTimer Timer1, TimerMonitor;

    // Availability page.
    QLineEdit *edtLink;
    QProgressBar *pbProgresso;
    QPushButton *pnServico, *pnCadastro, *pnEvento, *pnProtocolo, *pnInutilizacao;
    // "Tipo Ambiente" and "Tipo Modelo"; each group's hint is its choice's short form ("P"/"H", "NFe"/"NFCe").
    class QGroupBox *rgTpAmb, *rgTpMod;
    QRadioButton *rbProducao, *rbHomologacao, *rbNFe, *rbNFCe;
    QPushButton *btConsultarTodos, *JvBitBtn1;

    // Developer page.
    QTableWidget *grdNfeT;
    QPushButton *btPrepararNFeTeste, *btReabreTabelas;
    // The buttons that act on the test grid's current row through the issuing module (none when the program has
    // no module): "Gerar Autorização", "Envia Autorização", "Consulta Autorização", "Gerar Cancelamento",
    // "Enviar Cancelamento" (which does nothing), "Gerar Carta Correção", "Enviar Carta Correcao",
    // "Gerar Inutilizacao", "Enviar Inutilizacao".
    QVector<QPushButton *> botoesNFe;
    // The test grid's current document; 0 when none.
    int idNfeTeste() const;

    void FormCreate();
    void FormShow();
    void btIniciarClick();
    void TimerMonitorTimer();
    void Timer1Timer();
    // One pass; false when another monitor holds the queue. Raises on a failed connection or queue query.
    bool ExecutarFila();
    // The engines' log line and status text, as the data modules' events give them.
    void GerarLog(const QString &linha);
    void MostraStatusMotor(const QString &texto);
    void MostraStatus(const TStatusSefaz &s);
    bool statusSefaz() const { return fPassagem.Status_Sefaz; }
    TContagemMonitor &contagem() { return fContagem; }

    // The availability checks: opens the WSDL page of service 10 to 14 and colours its panel.
    void Navega(int vTag);
    // Services 10 to 14.
    void pnServicoClick();
    void pnCadastroClick();
    void pnEventoClick();
    void pnProtocoloClick();
    void pnInutilizacaoClick();
    // The group's hint from its choice.
    void rgTpAmbClick();
    void rgTpModClick();
    void btConsultarTodosClick();
    void JvBitBtn1Click();
    // Fetches a page (HTTPS through the fiscal layer); tests replace it.
    std::function<QByteArray(const QString &url)> buscaPagina;
    // Opens a public page in the system browser; tests replace it.
    std::function<void(const QString &url)> abreNavegador;

    // "Preparar NFE Teste" on the test grid's current row.
    void btPrepararNFeTesteClick();
    void ReabreTabelas();

    // "Imprimir", "Consulta Status" and "Enviar E-mail" of the NF-e page; "Imprimir" and "Enviar E-mail" act on
    // the test grid's current row, the e-mail going to the "Desenvolvimento" key "EmailTeste" of the settings.
    QPushButton *btImprimir, *btConsultaStatus, *btEnviarEmail;
    // "Enviar Autorizacao (XML)": the queue grid's current row sent without the situation query.
    QPushButton *btEnviarAutorizacaoXml;
    // The queue grid's current document; 0 when none.
    int idFila() const;
    // The NF-e status dump: the newest authorised NF-e of operation 9 configures the engine with company 1.
    void btConsultaStatusClick();

    // "Teste Consulta": the taxpayer-registry query of the authority, with the company's certificate.
    class QComboBox *cbTipoDocumentoCadastro, *cbUFCadastro; // "CPF", "CNPJ", "IE"; "AC" ... "TO"
    QLineEdit *edtDocumentoCadastro;                         // digits only
    QPushButton *btConsultarCadastro;
    QLabel *lblVersaoCadastro, *lblDataCadastro, *lblStatusCadastro;
    QTableWidget *grdCadastro;
    void btConsultarCadastroClick();

    // "testes MDFe": its buttons ("Consulta Status", "GERA MDfe (Tabelas)", "Carrega o XML", "Enviar MDfe",
    // "Abrir Tabela", "Consulta MDfe", "Imprimir MDfe", "Cancelamento", "Encerramento") and the manifest grid.
    // The operations are the MDF-e wiring's developer tests (a window without them logs the sending routines'
    // notice); "GERA MDfe (Tabelas)" asks "id tabela nfe" and does nothing more.
    QVector<QPushButton *> botoesMDFe;
    QTableWidget *grdMdfe;
    void btConsultaStatusMDFeClick();
    void AbreTabelaMDFe();

    // "Manifestação Destinatário".
    QLineEdit *edtChaveManifestacao;
    class QComboBox *cbTipoManifestacao;
    QLineEdit *edtEmpresaManifestacao; // property "Tag": the chosen company's id, 0 when none
    QPushButton *btEnviarManifestacao;
    void edtEmpresaManifestacaoClick();
    void btEnviarManifestacaoClick();

    // Asks a text (caption, prompt); empty when cancelled. Tests replace it.
    std::function<QString(const QString &titulo, const QString &texto)> pedeTexto;
    // The company look-up: true with the chosen id and name. Tests replace it.
    std::function<bool(QString &codigo, QString &nome)> escolheEmpresa;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montaFila(QWidget *aba);
    void montaDesenvolvimento(QWidget *aba);
    QWidget *montaTestesNfe(QTabWidget *paginas);
    void montaAcoesNfe(QWidget *testes, QVBoxLayout *lt);
    void montaOutrosTestes(QWidget *testes, QVBoxLayout *lt);
    void registraLinhas(const QStringList &l, const QStringList &d);
    void montaConsulta(QTabWidget *paginas);
    void montaMDFe(QTabWidget *paginas);
    void montaManifestacao(QTabWidget *paginas);
    void mostraStatusNoLog(const TStatusSefaz &s);
    void mostraResultadoTeste(const TResultadoTeste &r);
    // Runs `f` on the main connection, connected; a failure becomes a log line.
    void naConexao(const std::function<void(class TDBConnection &)> &f);
    void montaDisponibilidade(QWidget *aba);
    void mostraFila(const QVector<TTarefaFila> &fila);
    void coloreServico(int servico, bool ok);
    QPushButton *painelServico(int servico) const;
    bool layout310() const;
    QString ufEmpresa() const;
    void log(const QString &linha);

    TEnviosMonitor &fEnvios;
    TPassagemFila fPassagem;
    TContagemMonitor fContagem;
    int fStatusCodigo = 0; // edtStatus's Tag: the last status code; -1 when the service did not answer
    bool fPiscaVermelho = false;
    int fServicoCarregando = 0; // the browser's Tag: the service whose page is loading
    bool fConsultandoTodos = false;
};

extern QPointer<TdfmMonitorKivo> dfmMonitorKivo;

// Fills a grid with a result's columns and rows, as text.
void PreencheGrade(QTableWidget *grade, const struct TDBResult &r);

// The newest authorised NF-e of operation 9 on `c`; 0 when there is none.
int UltimaNFeAutorizada(class TDBConnection &c);

// The lines the status dumps append to the communication log: "Status Serviço" and one line per field.
QStringList LinhasStatusServico(const TStatusSefaz &s);

// The monitor's database account: the settings' keys, or the schema installer's monitor role and password.
QString MonitorUserName();
QString MonitorPassword();
// Re-opens `principal` as the monitor's account and copies it to `auxiliar`; false when it cannot connect, with
// the database, server, account and the server's answer in `motivo` when given.
bool ConectaComoMonitor(class TDBConnection &principal, TDBConnection &auxiliar, QString *motivo = nullptr);
