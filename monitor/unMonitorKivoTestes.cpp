// unMonitorKivoTestes: the developer page's status dumps, MDF-e page and recipient's manifestation.
#include "monitor/unMonitorKivo.h"

#include "base/DateTime.h"
#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/uEnviosNFe.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The manifestation types in the list's order (NT 2012.002: 210200, 210220, 210240, 210210).
const struct
{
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

QString q(const std::string &t)
{
    return QString::fromUtf8(t.c_str());
}
} // namespace

void PreencheGrade(QTableWidget *grade, const TDBResult &r)
{
    grade->clear();
    grade->setColumnCount(int(r.columns.size()));
    grade->setRowCount(int(r.rows.size()));
    QStringList titulos;
    for (const auto &col : r.columns)
        titulos << col.name;
    grade->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < r.rows.size(); ++i)
        for (int k = 0; k < r.columns.size(); ++k)
            grade->setItem(i, k, new QTableWidgetItem(r.rows[i][k].toString()));
}

int UltimaNFeAutorizada(TDBConnection &c)
{
    if (!c.connected())
        c.connect();
    return c.exec(QStringLiteral("SELECT id FROM nfe WHERE id_status = 1 AND id_operacao = 9 ORDER BY id DESC LIMIT 1"))
        .rows.value(0)
        .value(0)
        .toInt();
}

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

void TdfmMonitorKivo::mostraStatusNoLog(const TStatusSefaz &s)
{
    if (!s.erro.isEmpty())
        log(LinhaDeExcecao(s.erro));
    mmLog->setPlainText(s.bruto);
    mmLogGeral->setPlainText(s.bruto);
    mmLogGeral->appendPlainText(QString());
    for (const QString &l : LinhasStatusServico(s))
        mmLogGeral->appendPlainText(l);
}

void TdfmMonitorKivo::btConsultaStatusClick()
{
    if (!DmNfe || !DM)
        return;
    const TStatusSefaz s = StatusServicoNFe(*DmNfe, UltimaNFeAutorizada(*DM->unConn), 1);
    if (s.configurado) // otherwise the module's messages told why
        mostraStatusNoLog(s);
}

// ---- MDF-e page ----------------------------------------------------------------------------------------------

void TdfmMonitorKivo::montaMDFe(QTabWidget *paginas)
{
    auto *aba = new QWidget(paginas);
    auto *v = new QVBoxLayout(aba);
    auto *g = new QGridLayout;
    const auto semModulo = [this] { log(LinhaDeExcecao(MDFeIndisponivel())); };
    const std::pair<const char *, std::function<void()>> acoes[] = {
        {"Consulta Status", [this] { btConsultaStatusMDFeClick(); }},
        {"GERA MDfe (Tabelas)", [this] { pedeTexto(QStringLiteral("Digite"), QStringLiteral("id tabela nfe")); }},
        {"Carrega o XML", semModulo},
        {"Enviar MDfe", semModulo},
        {"Abrir Tabela", [this] { AbreTabelaMDFe(); }},
        {"Consulta MDfe", semModulo},
        {"Imprimir MDfe", semModulo},
        {"Cancelamento", semModulo},
        {"Encerramento", semModulo},
    };
    for (const auto &[legenda, acao] : acoes)
    {
        auto *b = new QPushButton(QString::fromUtf8(legenda), aba);
        g->addWidget(b, int(botoesMDFe.size()) / 5, int(botoesMDFe.size()) % 5);
        botoesMDFe << b;
        connect(b, &QPushButton::clicked, this, acao);
    }
    v->addLayout(g);
    grdMdfe = new QTableWidget(aba);
    grdMdfe->setObjectName(QStringLiteral("grdMdfe"));
    grdMdfe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdMdfe, 1);
    paginas->addTab(aba, QStringLiteral("testes MDFe"));
    pedeTexto = [this](const QString &titulo, const QString &texto) {
        return QInputDialog::getText(this, titulo, texto);
    };
}

void TdfmMonitorKivo::btConsultaStatusMDFeClick()
{
    const TStatusSefaz s = fEnvios.StatusServicoMDFe();
    if (!s.configurado)
    {
        log(LinhaDeExcecao(MDFeIndisponivel()));
        return;
    }
    mostraStatusNoLog(s);
}

void TdfmMonitorKivo::AbreTabelaMDFe()
{
    naConexao([this](TDBConnection &c) {
        PreencheGrade(grdMdfe, c.exec(QStringLiteral("SELECT * FROM mdfe ORDER BY id DESC")));
    });
}

// ---- recipient's manifestation -------------------------------------------------------------------------------

void TdfmMonitorKivo::montaManifestacao(QTabWidget *paginas)
{
    auto *aba = new QWidget(paginas);
    auto *f = new QFormLayout(aba);
    edtChaveManifestacao = new QLineEdit(aba);
    cbTipoManifestacao = new QComboBox(aba);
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
    escolheEmpresa = [this](QString &codigo, QString &nome) {
        return PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa_Monitor(); }, codigo, nome, this);
    };
}

void TdfmMonitorKivo::edtEmpresaManifestacaoClick()
{
    QString codigo, nome;
    if (escolheEmpresa(codigo, nome))
    {
        edtEmpresaManifestacao->setProperty("Tag", codigo.toInt());
        edtEmpresaManifestacao->setText(nome);
    }
    else
    {
        edtEmpresaManifestacao->setProperty("Tag", 0);
        edtEmpresaManifestacao->clear();
    }
}

void TdfmMonitorKivo::btEnviarManifestacaoClick()
{
    const int empresa = edtEmpresaManifestacao->property("Tag").toInt();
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
        if (!DmNfe->ConfiguraZovaNfe(motor, UltimaNFeAutorizada(c), 1))
            return;
        const QString cnpj =
            c.exec(QStringLiteral("SELECT emp_cnpj FROM empresa WHERE id = :id"), {{QStringLiteral("id"), empresa}})
                .rows.value(0)
                .value(0)
                .toString();
        // The document is the issuer's, not ours: a document the engine still holds from another operation
        // would make it look for the key among its own.
        motor.NotasFiscais().Clear();
        motor.EventoNFe().Evento.Clear();
        TInfEvento &e = motor.EventoNFe().Evento.New().InfEvento;
        e.setcOrgao(kAmbienteNacional);
        e.chNFe = edtChaveManifestacao->text().trimmed().toStdString();
        e.CNPJ = cnpj.toStdString();
        e.dhEvento = Now();
        e.tpEvento = kManifestacoes[qMax(0, cbTipoManifestacao->currentIndex())].tipo;
        e.nSeqEvento = 1;
        motor.EnviarEvento(1);
        const TRetEventoNFe &r = motor.WebServices().EnvEvento.EventoRetorno();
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
        mmLogGeral->setPlainText(q(motor.WebServices().EnvEvento.RetornoWS));
    }
    catch (const std::exception &e)
    {
        log(LinhaDeExcecao(TextoErro(e)));
    }
}
