// unMonitorKivoTestes: the developer page's status dumps, MDF-e page and recipient's manifestation.
#include "monitor/unMonitorKivo.h"

#include "base/DateTime.h"
#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "fiscal/common/pcnConversao.h"
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnConsCad.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "monitor/uDadosMonitor.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/uEnviosNFe.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The manifestation types in the list's order (NT 2012.002: 210200, 210220, 210240, 210210).
const struct
{
    // UTF-8 bytes, so the combo box is filled through QString::fromUtf8. The position in this
    // table is also the combo box index: montaManifestacao adds the captions in this order and
    // btEnviarManifestacaoClick reads the type back by that index. Index 1, for example, shows
    // "DESCONHECIMENTO DA OPERAÇÃO" and sends teManifDestDesconhecimento.
    const char *legenda;
    TpcnTpEvento tipo;
} kManifestacoes[] = {
    {"CONFIRMAÇÃO DA OPERAÇÃO", teManifDestConfirmacao},
    {"DESCONHECIMENTO DA OPERAÇÃO", teManifDestDesconhecimento},
    {"OPERAÇÃO NÃO REALIZADA", teManifDestOperNaoRealizada},
    {"CIÊNCIA DA OPERAÇÃO", teManifDestCiencia},
};

// The national environment's authority code, where recipients' manifestations are registered.
constexpr int kAmbienteNacional = 91;

// Turns the engine's std::string fields into QString, reading the bytes as UTF-8 so that accented
// names and messages survive. The text ends at the first zero byte, because it goes through
// c_str().
QString q(const std::string &t)
{
    return QString::fromUtf8(t.c_str());
}
} // namespace

// Rebuilds the grid from scratch for each result, so the same grid can show queries with different
// columns. A result without rows still leaves the column headers in place.
void PreencheGrade(QTableWidget *grade, const TDBResult &r)
{
    // clear() drops the items and headers but keeps the grid's dimensions, so both counts are set
    // again from the result.
    grade->clear();
    grade->setColumnCount(int(r.columns.size()));
    grade->setRowCount(int(r.rows.size()));
    QStringList titulos;
    for (const auto &col : r.columns)
        titulos << col.name;
    // Labels only reach columns that already exist, so this has to follow setColumnCount.
    grade->setHorizontalHeaderLabels(titulos);
    // Each cell becomes a text item, whatever the column's type. The grid takes ownership of the
    // items and deletes them at the next clear().
    for (int i = 0; i < r.rows.size(); ++i)
        for (int k = 0; k < r.columns.size(); ++k)
            grade->setItem(i, k, new QTableWidgetItem(r.rows[i][k].toString()));
    grade->resizeColumnsToContents(); // the column names are long: none cut
}

// Opens the connection on demand, so a caller may pass one that is not yet connected. An already
// open connection is used as it stands and is left open afterwards.
int UltimaNFeAutorizada(TDBConnection &c)
{
    if (!c.connected())
        c.connect();
    return DadosMonitor::UltimaNFeAutorizada(c);
}

// Formats a status answer without touching the window, which lets any status dump share it. The
// field names are kept as prefixes, so a cStat of 107 gives the line "cStat: 107"; a field with no
// text still gives its line, with nothing after the colon.
QStringList LinhasStatusServico(const TStatusSefaz &s)
{
    return {QStringLiteral("Status Serviço"),
            QStringLiteral("tpAmb: ") + QString::number(s.tpAmb),
            QStringLiteral("verAplic: ") + s.verAplic,
            QStringLiteral("cStat: ") + QString::number(s.cStat),
            QStringLiteral("xMotivo: ") + s.xMotivo,
            QStringLiteral("cUF: ") + QString::number(s.cUF),
            QStringLiteral("dhRecbto: ") + s.dhRecbto,
            QStringLiteral("tMed: ") + QString::number(s.tMed),
            QStringLiteral("dhRetorno: ") + s.dhRetorno,
            QStringLiteral("xObs: ") + s.xObs};
}

// Shared by the NF-e and MDF-e status buttons. Both log boxes are replaced by the raw answer, and
// the general one then gets the readable fields below it.
void TdfmMonitorKivo::mostraStatusNoLog(const TStatusSefaz &s)
{
    // An error does not end the dump: the fields are still written, with whatever values the
    // status holds.
    if (!s.erro.isEmpty())
        log(LinhaDeExcecao(s.erro));
    mmLog->setPlainText(s.bruto);
    mmLogGeral->setPlainText(s.bruto);
    // An empty paragraph separates the raw answer from the field list.
    mmLogGeral->appendPlainText(QString());
    for (const QString &l : LinhasStatusServico(s))
        mmLogGeral->appendPlainText(l);
}

// Needs both the issuing module and the main data module; without either one the click does
// nothing. When no authorised NF-e is found, the id handed to the status query is 0.
void TdfmMonitorKivo::btConsultaStatusClick()
{
    if (!DmNfe || !DM)
        return;
    const TStatusSefaz s = StatusServicoNFe(*DmNfe, UltimaNFeAutorizada(*DM->unConn), 1);
    if (s.configurado) // otherwise the module's messages told why
        mostraStatusNoLog(s);
}

// ---- taxpayer registry ----------------------------------------------------------------------------------------

namespace
{
// The combo box lists the states in this order, and the query takes the chosen text itself, so the
// order has no effect on what is sent.
const char *const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The texts of the registry's codes (NF-e taxpayer manual, consultation of the registry: cSit, indCredNFe).
QString situacao(int c)
{
    // Only code 1 counts as enabled; any other value gets the text of code 0.
    return c == 1 ? QStringLiteral("1 - Habilitado") : QStringLiteral("0 - Não Habilitado");
}

QString credenciamento(int c)
{
    // The code is the index into this table, so the texts must stay in code order and the range
    // check below must follow the table's size. A code outside it is shown as a bare number: 3
    // gives "3 - Credenciado com obrigatoriedade parcial", while 7 gives "7".
    static const char *const textos[] = {"0 - Não Credenciado para emissão NF-e", "1 - Credenciado",
                                         "2 - Credenciado com obrigatoriedade para todas operações",
                                         "3 - Credenciado com obrigatoriedade parcial",
                                         "4 - SEFAZ não fornece a informação"};
    return c >= 0 && c <= 4 ? QString::fromUtf8(textos[c]) : QString::number(c);
}

// A date of the answer; empty unless later than the zero date.
QString dataCadastro(TDateTime d)
{
    // A date the answer leaves out is taken to be zero, and showing it would print the epoch day
    // of TDateTime as if it were real data.
    return d.value() > 0 ? QString::fromStdString(DateToStr(d)) : QString();
}

// Column titles of the registry grid. They must match, in number and order, the values listed in
// btConsultarCadastroClick, since cells are placed by position only. The grid's column count is
// taken from this table, so a new field needs an entry in both places.
const char *const kColunasCadastro[] = {"IE",
                                        "CNPJ",
                                        "CPF",
                                        "UF",
                                        "Situação",
                                        "Credenciamento NF-e",
                                        "Credenciamento CT-e",
                                        "Nome",
                                        "Fantasia",
                                        "Regime de Apuração do ICMS do Contribuinte",
                                        "CNAE",
                                        "Dt início atividade contribuinte",
                                        "Dt última modificação da situação cadastral",
                                        "Data da baixa do contribuinte",
                                        "IE única",
                                        "IE atual",
                                        "Endereço",
                                        "Número",
                                        "Complemento",
                                        "Bairro",
                                        "Código Municipio",
                                        "Municipio",
                                        "CEP"};
} // namespace

// Builds a tab widget nested inside the developer page's tabs; the registry query lives in the
// first inner tab. The input row, the answer's header labels and the result grid are stacked there
// from top to bottom.
void TdfmMonitorKivo::montaConsulta(QTabWidget *paginas)
{
    auto *consulta = new QTabWidget(paginas);
    auto *aba = new QWidget(consulta);
    auto *v = new QVBoxLayout(aba);
    auto *h = new QHBoxLayout;
    cbTipoDocumentoCadastro = new QComboBox(aba);
    // The order matters: btConsultarCadastroClick picks the field to fill by index, 0 for CPF, 1
    // for CNPJ and anything else for IE.
    cbTipoDocumentoCadastro->addItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("IE")});
    edtDocumentoCadastro = new QLineEdit(aba);
    // Stops separators such as dots, slashes and hyphens from being typed, so the number reaches
    // the query as bare digits. The pattern also accepts an empty field and sets no length.
    edtDocumentoCadastro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDocumentoCadastro));
    cbUFCadastro = new QComboBox(aba);
    for (const char *uf : kUFs)
        cbUFCadastro->addItem(QString::fromLatin1(uf));
    btConsultarCadastro = new QPushButton(QStringLiteral("Consultar"), aba);
    connect(btConsultarCadastro, &QPushButton::clicked, this, &TdfmMonitorKivo::btConsultarCadastroClick);
    h->addWidget(cbTipoDocumentoCadastro);
    h->addWidget(edtDocumentoCadastro, 1);
    h->addWidget(cbUFCadastro);
    h->addWidget(btConsultarCadastro);
    v->addLayout(h);
    auto *cabecalho = new QHBoxLayout;
    lblVersaoCadastro = new QLabel(aba);
    lblDataCadastro = new QLabel(aba);
    lblStatusCadastro = new QLabel(aba);
    // A label does not normally paint its own background; without this the black set after a query
    // would not show.
    lblStatusCadastro->setAutoFillBackground(true);
    // Only the status label stretches, because it carries the authority's message, which can be
    // long.
    for (QLabel *l : {lblVersaoCadastro, lblDataCadastro, lblStatusCadastro})
        cabecalho->addWidget(l, l == lblStatusCadastro ? 1 : 0);
    v->addLayout(cabecalho);
    grdCadastro = new QTableWidget(0, int(std::size(kColunasCadastro)), aba);
    QStringList titulos;
    for (const char *c : kColunasCadastro)
        titulos << QString::fromUtf8(c);
    grdCadastro->setHorizontalHeaderLabels(titulos);
    grdCadastro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no rows yet, the widths come from the titles; they are computed again once the query
    // has filled the grid.
    grdCadastro->resizeColumnsToContents();
    v->addWidget(grdCadastro, 1);
    consulta->addTab(aba, QStringLiteral("Consulta Contribuinte (SEFAZ [Certificado])"));
    consulta->addTab(new QWidget(consulta), QStringLiteral("Consulta CPF/CNPJ (Receita Federal)"));
    consulta->addTab(new QPlainTextEdit(consulta), QStringLiteral("Desenvolvimento"));
    paginas->addTab(consulta, QStringLiteral("Teste Consulta"));
}

// Runs the query synchronously on the issuing module's engine and shows the answer in two steps:
// the header labels after every attempt that reaches the query, then the rows only when taxpayers
// were found.
void TdfmMonitorKivo::btConsultarCadastroClick()
{
    // Emptied before any early return, so rows from an earlier query never remain beside a new
    // attempt.
    grdCadastro->setRowCount(0);
    if (!DmNfe)
        return;
    try
    {
        TZOVaNFe &motor = DmNfe->ZOVaNFe1();
        // No NF-e is involved here, hence id 0, where the manifestation passes the id of a real
        // document; the last argument is company 1. The query is abandoned when the configuration
        // fails.
        if (!DmNfe->ConfiguraZovaNfe(motor, 0, 1))
            return;
        TNFeConsultaCadastro &cad = motor.WebServices().ConsultaCadastro;
        // The query object belongs to the engine and outlives the click. Clearing it keeps a CNPJ
        // from the previous query from staying there when a CPF is set this time.
        cad.Clear();
        const std::string documento = edtDocumentoCadastro->text().toStdString();
        switch (cbTipoDocumentoCadastro->currentIndex())
        {
        case 0: cad.setCPF(documento); break;
        case 1: cad.setCNPJ(documento); break;
        default: cad.setIE(documento); break;
        }
        cad.UF = cbUFCadastro->currentText().toStdString();
        // The inner try keeps a failed call from skipping the labels: the error is logged, and the
        // version, time and status held by the query object are still shown. The outer one handles
        // failures in configuring the engine or in reading the answer.
        try
        {
            cad.Executar();
        }
        catch (const std::exception &e)
        {
            log(LinhaDeExcecao(TextoErro(e)));
        }
        lblVersaoCadastro->setText(QStringLiteral("Versão:") + q(cad.verAplic));
        lblDataCadastro->setText(QStringLiteral("DtHra:") + q(DateTimeToStr(cad.DhCons)));
        lblStatusCadastro->setText(QString::number(cad.cStat) + QStringLiteral(" : ") + q(cad.xMotivo));
        // The palette is copied, changed and set back, because palette() gives read-only access.
        // The background is black in both cases; only the text colour tells success from failure.
        QPalette p = lblStatusCadastro->palette();
        p.setColor(QPalette::Window, Qt::black);
        // 111 and 112: one or more taxpayers found.
        p.setColor(QPalette::WindowText, cad.cStat == 111 || cad.cStat == 112 ? QColor(Qt::green) : QColor(Qt::red));
        lblStatusCadastro->setPalette(p);
        // With any other status the grid stays empty, as it was left at the start, and the label
        // gives the reason.
        if (cad.cStat != 111 && cad.cStat != 112)
            return;
        const TInfCadCollection &lista = cad.RetConsCad().InfCad;
        // Rows must exist before setItem is called, since items placed outside the grid's
        // dimensions are not shown.
        grdCadastro->setRowCount(int(lista.Count()));
        for (size_t i = 0; i < lista.Count(); ++i)
        {
            const TInfCadCollectionItem &x = lista[i];
            // One value per title of kColunasCadastro, in the same order. Codes and dates go
            // through the helpers above, and a postal code of 0 is shown as an empty cell.
            const QStringList valores = {q(x.IE),
                                         q(x.CNPJ),
                                         q(x.CPF),
                                         q(x.UF),
                                         situacao(x.cSit),
                                         credenciamento(x.indCredNFe),
                                         credenciamento(x.indCredCTe),
                                         q(x.xNome),
                                         q(x.xFant),
                                         q(x.xRegApur),
                                         QString::number(x.CNAE),
                                         dataCadastro(x.dIniAtiv),
                                         dataCadastro(x.dUltSit),
                                         dataCadastro(x.dBaixa),
                                         q(x.IEUnica),
                                         q(x.IEAtual),
                                         q(x.xLgr),
                                         q(x.nro),
                                         q(x.xCpl),
                                         q(x.xBairro),
                                         QString::number(x.cMun),
                                         q(x.xMun),
                                         x.CEP ? QString::number(x.CEP) : QString()};
            for (int k = 0; k < valores.size(); ++k)
                grdCadastro->setItem(int(i), k, new QTableWidgetItem(valores[k]));
        }
        grdCadastro->resizeColumnsToContents();
    }
    catch (const std::exception &e)
    {
        log(LinhaDeExcecao(TextoErro(e)));
    }
}

// ---- MDF-e page ----------------------------------------------------------------------------------------------

void TdfmMonitorKivo::montaMDFe(QTabWidget *paginas)
{
    // Builds a page whose buttons mostly forward to functions held in fEnvios.testesMDFe. Two
    // small factories, one for tests that take a manifest id and one for those that do not, turn a
    // member pointer into a click handler, so the button table below stays short.
    auto *aba = new QWidget(paginas);
    auto *v = new QVBoxLayout(aba);
    auto *g = new QGridLayout;
    // The manifest id is asked as the other pages ask theirs; a cancelled or non-numeric answer is id 0.
    const auto comId = [this](std::function<TResultadoTeste(int)> TTestesMDFe::*teste) {
        // The inner lambda copies the member pointer, because the factory's own parameter is gone
        // by the time the button is clicked.
        return [this, teste] {
            // The function is looked up at each click, not when the page is built, so one assigned
            // to fEnvios later is still found. fEnvios is a reference and has to outlive the
            // window.
            const auto &f = fEnvios.testesMDFe.*teste;
            // Calling an empty std::function would throw, so an unassigned test becomes a log
            // line. The check comes before the prompt, which spares the user from typing an id
            // that could not be used.
            if (!f)
                return log(LinhaDeExcecao(MDFeIndisponivel()));
            mostraResultadoTeste(f(pedeTexto(QStringLiteral("Digite"), QStringLiteral("id tabela mdfe")).toInt()));
        };
    };
    // The counterpart for tests that take no id: same late look-up and same notice, without the
    // prompt.
    const auto semId = [this](std::function<TResultadoTeste()> TTestesMDFe::*teste) {
        return [this, teste] {
            const auto &f = fEnvios.testesMDFe.*teste;
            if (!f)
                return log(LinhaDeExcecao(MDFeIndisponivel()));
            mostraResultadoTeste(f());
        };
    };
    // The table gives the buttons' order on the page and in botoesMDFe, so code that picks a
    // button by index depends on it.
    const std::pair<const char *, std::function<void()>> acoes[] = {
        {"Consulta Status", [this] { btConsultaStatusMDFeClick(); }},
        {"GERA MDfe (Tabelas)", [this] { pedeTexto(QStringLiteral("Digite"), QStringLiteral("id tabela nfe")); }},
        {"Carrega o XML", comId(&TTestesMDFe::carregaXml)},
        {"Enviar MDfe", semId(&TTestesMDFe::enviar)},
        {"Abrir Tabela", [this] { AbreTabelaMDFe(); }},
        {"Consulta MDfe", comId(&TTestesMDFe::consulta)},
        {"Imprimir MDfe", semId(&TTestesMDFe::imprimir)},
        {"Cancelamento", comId(&TTestesMDFe::cancelamento)},
        {"Encerramento", comId(&TTestesMDFe::encerramento)},
    };
    for (const auto &[legenda, acao] : acoes)
    {
        auto *b = new QPushButton(QString::fromUtf8(legenda), aba);
        // The number of buttons added so far gives the cell, five to a row: the fifth button
        // (index 4) goes to row 0, column 4, and the sixth (index 5) to row 1, column 0. The
        // append therefore has to come after this line.
        g->addWidget(b, int(botoesMDFe.size()) / 5, int(botoesMDFe.size()) % 5);
        botoesMDFe << b;
        // connect keeps its own copy of the action, so the local table may go away when this
        // method returns.
        connect(b, &QPushButton::clicked, this, acao);
    }
    v->addLayout(g);
    grdMdfe = new QTableWidget(aba);
    grdMdfe->setObjectName(QStringLiteral("grdMdfe"));
    grdMdfe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdMdfe, 1);
    paginas->addTab(aba, QStringLiteral("testes MDFe"));
    // The default prompt is installed while the page is built, so a replacement has to be assigned
    // after that or it is overwritten. The handlers above read pedeTexto at click time and so use
    // whichever one is current.
    pedeTexto = [this](const QString &titulo, const QString &texto) {
        return QInputDialog::getText(this, titulo, texto);
    };
}

void TdfmMonitorKivo::btConsultaStatusMDFeClick()
{
    const TStatusSefaz s = fEnvios.StatusServicoMDFe();
    // A status that was not configured carries no answer to show, so the logs keep their contents
    // and only the notice is added.
    if (!s.configurado)
    {
        log(LinhaDeExcecao(MDFeIndisponivel()));
        return;
    }
    mostraStatusNoLog(s);
}

// Shows what an MDF-e test returned. The raw text goes to both log boxes, while the two line lists
// go to one box each: log to the general log, logDebug to the developer log.
void TdfmMonitorKivo::mostraResultadoTeste(const TResultadoTeste &r)
{
    // The raw text is optional. When present it replaces both logs, so it must be written before
    // the lines are appended; when absent, the lines are added below what is already there.
    if (r.bruto)
    {
        mmLog->setPlainText(*r.bruto);
        mmLogGeral->setPlainText(*r.bruto);
    }
    for (const QString &l : r.log)
        mmLogGeral->appendPlainText(l);
    for (const QString &l : r.logDebug)
        mmLog->appendPlainText(l);
}

void TdfmMonitorKivo::AbreTabelaMDFe()
{
    // naConexao supplies the open connection and turns a failure into a log line, so nothing needs
    // to be caught here.
    naConexao([this](TDBConnection &c) { PreencheGrade(grdMdfe, DadosMonitor::MDFes(c)); });
}

// ---- recipient's manifestation -------------------------------------------------------------------------------

void TdfmMonitorKivo::montaManifestacao(QTabWidget *paginas)
{
    // Builds the form and installs the default company look-up. The company field is read-only:
    // its text is only the name for display, and the id that counts is in the "Tag" property.
    auto *aba = new QWidget(paginas);
    auto *f = new QFormLayout(aba);
    edtChaveManifestacao = new QLineEdit(aba);
    cbTipoManifestacao = new QComboBox(aba);
    // Filled straight from kManifestacoes, so the selected index can be used on that table without
    // any mapping.
    for (const auto &m : kManifestacoes)
        cbTipoManifestacao->addItem(QString::fromUtf8(m.legenda));
    cbTipoManifestacao->setCurrentIndex(0);
    edtEmpresaManifestacao = new QLineEdit(aba);
    edtEmpresaManifestacao->setReadOnly(true);
    edtEmpresaManifestacao->setPlaceholderText(QStringLiteral("Selecione a empresa"));
    edtEmpresaManifestacao->setProperty("Tag", 0);
    QAction *busca = edtEmpresaManifestacao->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                       QLineEdit::TrailingPosition);
    connect(busca, &QAction::triggered, this, &TdfmMonitorKivo::edtEmpresaManifestacaoClick);
    btEnviarManifestacao = new QPushButton(QStringLiteral("Enviar"), aba);
    connect(btEnviarManifestacao, &QPushButton::clicked, this, &TdfmMonitorKivo::btEnviarManifestacaoClick);
    f->addRow(QStringLiteral("Chave de acesso"), edtChaveManifestacao);
    f->addRow(QStringLiteral("Tipo"), cbTipoManifestacao);
    f->addRow(QStringLiteral("Empresa"), edtEmpresaManifestacao);
    f->addRow(QString(), btEnviarManifestacao);
    paginas->addTab(aba, QStringLiteral("Manifestação Destinatário"));
    // Installed during construction like pedeTexto, so a replacement must come afterwards. The
    // search window fills codigo and nome for the caller.
    escolheEmpresa = [this](QString &codigo, QString &nome) {
        return PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa_Monitor(); }, codigo, nome, this);
    };
}

void TdfmMonitorKivo::edtEmpresaManifestacaoClick()
{
    QString codigo, nome;
    if (escolheEmpresa(codigo, nome))
    {
        // The id arrives as text; one that is not a number becomes 0, which the send button treats
        // as no company chosen.
        edtEmpresaManifestacao->setProperty("Tag", codigo.toInt());
        edtEmpresaManifestacao->setText(nome);
    }
    else
    {
        // Cancelling the look-up also drops an earlier choice. Id and name are cleared together,
        // so the field never shows a company that would not be used.
        edtEmpresaManifestacao->setProperty("Tag", 0);
        edtEmpresaManifestacao->clear();
    }
}

// Registers one manifestation event for the typed access key: it checks the company, configures
// the engine, fills a single event, sends it and shows the answer. An exception at any point after
// the first checks ends in the log.
void TdfmMonitorKivo::btEnviarManifestacaoClick()
{
    const int empresa = edtEmpresaManifestacao->property("Tag").toInt();
    // Checked first, so a missing company is reported before the database or the engine is
    // touched.
    if (empresa == 0)
    {
        Mensagem(QStringLiteral("Selecione a empresa"), MsgInformation);
        edtEmpresaManifestacao->setFocus();
        return;
    }
    if (!DmNfe || !DM)
        return;
    try
    {
        TDBConnection &c = *DM->unConn;
        TZOVaNFe &motor = DmNfe->ZOVaNFe1();
        // The engine takes its settings from the newest authorised NF-e and company 1. The company
        // chosen on the form supplies only the CNPJ written into the event.
        if (!DmNfe->ConfiguraZovaNfe(motor, UltimaNFeAutorizada(c), 1))
            return;
        const QString cnpj = DadosMonitor::CnpjEmpresa(c, empresa);
        // The document is the issuer's, not ours: a document the engine still holds from another operation
        // would make it look for the key among its own.
        motor.NotasFiscais().Clear();
        // The event list stays in the engine between operations; without this, events left from an
        // earlier one would be sent along with the new one.
        motor.EventoNFe().Evento.Clear();
        // A reference to the item inside the engine's list, so the assignments below fill the
        // event that is sent.
        TInfEvento &e = motor.EventoNFe().Evento.New().InfEvento;
        e.setcOrgao(kAmbienteNacional);
        // Pasted keys often bring spaces along; trimming removes those at the ends only. The key
        // is not otherwise checked here.
        e.chNFe = edtChaveManifestacao->text().trimmed().toStdString();
        e.CNPJ = cnpj.toStdString();
        e.dhEvento = Now();
        // An empty selection gives index -1; qMax turns it into 0, the first type, and so avoids
        // reading before the table.
        e.tpEvento = kManifestacoes[qMax(0, cbTipoManifestacao->currentIndex())].tipo;
        e.nSeqEvento = 1;
        motor.EnviarEvento(1);
        const TRetEventoNFe &r = motor.WebServices().EnvEvento.EventoRetorno();
        // The answer may hold no event result, for instance when the batch as a whole is refused,
        // so the count is checked before the first item is read. One event was sent, so only the
        // first result is shown.
        if (r.retEvento.Count() > 0)
        {
            const TRetInfEvento &x = r.retEvento[0].RetInfEvento;
            Mensagem(QStringList{QStringLiteral("Id: ") + q(x.Id), QStringLiteral("tpAmb: ") + q(TpAmbToStr(x.tpAmb)),
                                 QStringLiteral("verAplic: ") + q(x.verAplic),
                                 QStringLiteral("cOrgao: ") + QString::number(x.cOrgao),
                                 QStringLiteral("cStat: ") + QString::number(x.cStat),
                                 QStringLiteral("xMotivo: ") + q(x.xMotivo), QStringLiteral("chNFe: ") + q(x.chNFe),
                                 QStringLiteral("tpEvento: ") + q(TpEventoToStr(x.tpEvento)),
                                 QStringLiteral("xEvento: ") + q(x.xEvento),
                                 QStringLiteral("nSeqEvento: ") + QString::number(x.nSeqEvento),
                                 QStringLiteral("CNPJDest: ") + q(x.CNPJDest),
                                 QStringLiteral("emailDest: ") + q(x.emailDest),
                                 QStringLiteral("dhRegEvento: ") + q(DateTimeToStr(x.dhRegEvento)),
                                 QStringLiteral("nProt: ") + q(x.nProt)}
                         .join(QLatin1Char('\n')),
                     MsgInformation);
        }
        // Written with or without an event result, so the raw answer can be read even when no
        // message box appeared. It replaces the previous contents of the general log.
        mmLogGeral->setPlainText(q(motor.WebServices().EnvEvento.RetornoWS));
    }
    catch (const std::exception &e)
    {
        log(LinhaDeExcecao(TextoErro(e)));
    }
}
