// unParametros: the system parameters window.
#include "admin/unParametros.h"

#include "core/catalogues/uParametros.h"
#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "admin/unParametrosLocal.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLocale>
#include <QPixmap>
#include <QStyle>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

QPointer<TdfmParametros> dfmParametros;

// Stored values are database text ("3.7"); a value typed in the Brazilian form ("2,5") is read as such.
static double numeroArmazenado(const QString &valor)
{
    if (valor.contains(QLatin1Char(',')))
        return fStrToFloat(valor);
    bool ok = false;
    const double v = valor.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString ValorMostrado(const QString &tipo, const QString &valor)
{
    if (tipo == QLatin1String("I"))
        return QString::number(std::llround(numeroArmazenado(valor)));
    if (tipo == QLatin1String("N"))
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(numeroArmazenado(valor), 'f', 2);
    if (tipo == QLatin1String("C") || tipo == QLatin1String("S"))
        return valor.trimmed();
    return valor;
}

// ---------------------------------------------------------------------------------------------------------------
// Backup service
// ---------------------------------------------------------------------------------------------------------------

namespace
{
const QString kUnidade = QStringLiteral("srvBackup.service");

QString systemctl()
{
    return TParametro().lerChave(QStringLiteral("Servicos"), QStringLiteral("Systemctl"), QStringLiteral("systemctl"));
}

TExecucao executa(const QString &programa, const QStringList &argumentos)
{
    return ExecutorServico()(programa, argumentos);
}
} // namespace

TExecutor &ExecutorServico()
{
    static TExecutor executor = [](const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, argumentos);
        TExecucao r;
        if (!p.waitForStarted() || !p.waitForFinished(120000))
        {
            r.saida = p.errorString();
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.saida = QString::fromLocal8Bit(p.readAll());
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    };
    return executor;
}

// systemd.unit(5): a unit without a file loads as "not-found".
bool ServicoExiste()
{
    const TExecucao r = executa(systemctl(), {QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("LoadState"),
                                              QStringLiteral("--value"), kUnidade});
    if (r.status != 0)
        throw std::runtime_error(r.saida.toStdString());
    return r.saida.trimmed() == QLatin1String("loaded");
}

bool ServicoRodando()
{
    return executa(systemctl(), {QStringLiteral("is-active"), QStringLiteral("--quiet"), kUnidade}).status == 0;
}

void Acao_Servico(const QString &acao)
{
    const QString kivoBackup = QDir(PastaPrograma()).absoluteFilePath(QStringLiteral("KivoBackup"));
    TExecucao r;
    if (acao == QLatin1String("CRIAR"))
        r = executa(kivoBackup, {QStringLiteral("/install")});
    else if (acao == QLatin1String("DELETAR"))
        r = executa(kivoBackup, {QStringLiteral("/uninstall")});
    else if (acao == QLatin1String("INICIAR"))
        r = executa(systemctl(), {QStringLiteral("start"), kUnidade});
    else if (acao == QLatin1String("PARAR"))
        r = executa(systemctl(), {QStringLiteral("stop"), kUnidade});
    else
        Q_ASSERT_X(false, "Acao_Servico", "unknown action");
    if (r.status != 0)
        throw std::runtime_error(
            QStringLiteral("Falha na ação %1 do serviço de backup:\n%2").arg(acao, r.saida.trimmed()).toStdString());
}

QStringList AcoesServico(int tag, bool existe, bool rodando)
{
    QStringList acoes;
    if (existe && rodando)
        acoes << QStringLiteral("PARAR");
    if (existe)
        acoes << QStringLiteral("DELETAR");
    if (tag == 1)
        acoes << QStringLiteral("CRIAR") << QStringLiteral("INICIAR");
    return acoes;
}

// ---------------------------------------------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------------------------------------------

TdfmParametros::TdfmParametros(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmParametros"));
    setWindowTitle(QStringLiteral("..::| Parâmetros do Sistema |::.."));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Manutenção dos Parâmetros do Sistema"), this);
    layout->addWidget(titulo);
    lblTitulo = new QLabel(QStringLiteral("[ Item Selecionado ]"), this);
    layout->addWidget(lblTitulo);

    auto *corpo = new QHBoxLayout;
    trvMenu = new QTreeWidget(this);
    trvMenu->setHeaderHidden(true);
    trvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    corpo->addWidget(trvMenu, 1);

    splitter = new QSplitter(Qt::Vertical, this);
    sbParametros = new QScrollArea(splitter);
    sbParametros->setWidgetResizable(true);
    pnlParEmpresa = new QWidget(splitter);
    auto *le = new QVBoxLayout(pnlParEmpresa);
    cboEmpresa = new QComboBox(pnlParEmpresa);
    le->addWidget(cboEmpresa);
    sbEmpresas = new QScrollArea(pnlParEmpresa);
    sbEmpresas->setWidgetResizable(true);
    le->addWidget(sbEmpresas);
    corpo->addWidget(splitter, 2);
    layout->addLayout(corpo);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnOk->setToolTip(QStringLiteral("Confirmar a gravação das alterações dos parâmetros"));
    btnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    connect(trvMenu, &QTreeWidget::currentItemChanged, this, [this] { trvMenuChange(); });
    connect(cboEmpresa, &QComboBox::currentIndexChanged, this, [this] { cboEmpresaChange(); });
    connect(btnOk, &QPushButton::clicked, this, &TdfmParametros::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmParametros::btnCancelarClick);
    dfmParametros = this;
    FormCreate();
}

TdfmParametros::~TdfmParametros() = default;

void TdfmParametros::pCarregaParametros()
{
    cdsParametros.Carrega(*DM->unConn);
}

void TdfmParametros::FormClose()
{
    cdsParametros.linhas.clear();
}

void TdfmParametros::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TdfmParametros::btnCancelarClick()
{
    close();
}

void TdfmParametros::onChangeParametro(int idParametro, const QString &valor)
{
    cdsParametros.Altera(idParametro, false, valor);
    btnOk->setEnabled(true);
}

void TdfmParametros::onChangeParametroEmpresa(int idEmpresaParametro, const QString &valor)
{
    cdsParametros.Altera(idEmpresaParametro, true, valor);
    btnOk->setEnabled(true);
}

void TdfmParametros::onPopupHidden(int idParametro, const QString &valor)
{
    onChangeParametro(idParametro, valor);
}

void TdfmParametros::onPopupHiddenEmpresa(int idEmpresaParametro, const QString &valor)
{
    onChangeParametroEmpresa(idEmpresaParametro, valor);
}

void TdfmParametros::FormCreate()
{
    btnOk->setEnabled(false);
    try
    {
        const QVector<TGrupoParametros> grupos = DadosParametros::Grupos(*DM->unConn);
        pCarregaParametros();
        const QSignalBlocker bloqueio(trvMenu);
        for (const TGrupoParametros &g : grupos)
        {
            auto *no = new QTreeWidgetItem(trvMenu, {g.grupo});
            for (const QString &s : g.subgrupos)
                new QTreeWidgetItem(no, {s});
        }
        const QVector<std::pair<int, QString>> empresas = DadosParametros::Empresas(*DM->unConn);
        const QSignalBlocker bloqueioEmpresa(cboEmpresa);
        for (const auto &[id, nome] : empresas)
            cboEmpresa->addItem(nome, id);
        cboEmpresa->setCurrentIndex(cboEmpresa->count() > 0 ? 0 : -1);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    trvMenu->expandAll();
    if (trvMenu->topLevelItemCount() == 0)
    {
        limpa(sbParametros);
        limpa(sbEmpresas);
        splitter->hide();
        lblTitulo->setText(QStringLiteral("[Nenhum Grupo de parâmetro cadastrado]"));
        return;
    }
    trvMenu->setCurrentItem(trvMenu->topLevelItem(0));
    trvMenuChange();
}

void TdfmParametros::limpa(QScrollArea *area)
{
    delete area->takeWidget();
    auto *conteudo = new QWidget;
    auto *l = new QVBoxLayout(conteudo);
    l->setAlignment(Qt::AlignTop);
    area->setWidget(conteudo);
}

void TdfmParametros::trvMenuChange()
{
    QTreeWidgetItem *no = trvMenu->currentItem();
    limpa(sbParametros);
    limpa(sbEmpresas);
    pnlParEmpresa->hide();
    if (!no)
        return;
    const bool ehGrupo = !no->parent();
    const QString grupo = ehGrupo ? no->text(0) : no->parent()->text(0);
    const std::optional<QString> subgrupo = ehGrupo ? std::nullopt : std::optional<QString>(no->text(0));
    const QVector<int> filtradas = cdsParametros.Filtra(grupo, subgrupo);
    lblTitulo->setText(ehGrupo ? QStringLiteral("[ Grupo: %1 ]").arg(grupo)
                               : QStringLiteral("[ Grupo: %1 - Subgrupo: %2 ]").arg(grupo, *subgrupo));
    if (filtradas.isEmpty() && ehGrupo && no->childCount() > 0)
    {
        trvMenu->setCurrentItem(no->child(0)); // runs these steps for the subgroup
        return;
    }
    bool temEmpresa = false;
    for (int i : filtradas)
    {
        const TLinhaParametro &l = cdsParametros.linhas[i];
        if (l.idEmpresaParametro)
            temEmpresa = true;
        else
            sbParametros->widget()->layout()->addWidget(novaLinha(sbParametros->widget(), l, false));
    }
    if (temEmpresa)
        pParametrosEmpresa(cboEmpresa->currentData().toInt());
}

void TdfmParametros::cboEmpresaChange()
{
    pParametrosEmpresa(cboEmpresa->currentData().toInt());
}

void TdfmParametros::pParametrosEmpresa(int idEmpresa)
{
    limpa(sbEmpresas);
    pnlParEmpresa->show();
    splitter->show();
    QTreeWidgetItem *no = trvMenu->currentItem();
    if (!no)
        return;
    const QString grupo = no->parent() ? no->parent()->text(0) : no->text(0);
    const std::optional<QString> subgrupo = no->parent() ? std::optional<QString>(no->text(0)) : std::nullopt;
    for (int i : cdsParametros.Filtra(grupo, subgrupo))
    {
        const TLinhaParametro &l = cdsParametros.linhas[i];
        if (l.idEmpresaParametro && l.idEmpresa == idEmpresa)
            sbEmpresas->widget()->layout()->addWidget(novaLinha(sbEmpresas->widget(), l, true));
    }
}

// One 32-pixel line: the name in bold above the description on the left, the editor on the right.
QWidget *TdfmParametros::novaLinha(QWidget *painel, const TLinhaParametro &l, bool empresa)
{
    auto *linha = new QWidget(painel);
    linha->setObjectName(QStringLiteral("linha_%1").arg(l.idParametro));
    linha->setMinimumHeight(32);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *textos = new QVBoxLayout;
    auto *nome = new QLabel(QStringLiteral(" ") + l.nome + QStringLiteral(":"), linha);
    nome->setStyleSheet(QStringLiteral("font-weight: bold"));
    // At least the usual column; a long name takes the room it needs rather than being cut.
    nome->setMinimumWidth(qMax(230, nome->sizeHint().width()));
    auto *descricao = new QLabel(l.descricao, linha);
    // A long description wraps under the name.
    descricao->setWordWrap(true);
    descricao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    descricao->setAlignment(Qt::AlignRight);
    descricao->setStyleSheet(QStringLiteral("color: navy; font-size: 8pt"));
    descricao->setToolTip(l.descricao);
    textos->addWidget(nome);
    textos->addWidget(descricao);
    h->addLayout(textos, 1);

    const int chave = empresa ? *l.idEmpresaParametro : l.idParametro;
    if (l.tipo == QLatin1String("A") && empresa)
    {
        h->addWidget(botoesImagem(linha, chave));
        return linha;
    }
    if (l.tipo == QLatin1String("E") && !empresa)
    {
        h->addWidget(botoesServico(linha));
        return linha;
    }
    auto altera = [this, chave, empresa](const QString &texto) {
        empresa ? onChangeParametroEmpresa(chave, texto) : onChangeParametro(chave, texto);
    };
    auto fechaCalculadora = [this, chave, empresa](const QString &texto) {
        empresa ? onPopupHiddenEmpresa(chave, texto) : onPopupHidden(chave, texto);
    };
    if (QWidget *editor = editorDoTipo(linha, l, empresa ? l.valorEmpresa : l.valor, empresa, altera, fechaCalculadora))
    {
        editor->setObjectName(QStringLiteral("editor_%1").arg(chave));
        editor->setFixedWidth(180);
        h->addWidget(editor);
    }
    else
        h->addSpacing(200);
    return linha;
}

// The editor of a value by its kind; none for a kind this side does not edit.
QWidget *TdfmParametros::editorDoTipo(QWidget *linha, const TLinhaParametro &l, const QString &valor, bool empresa,
                                      const std::function<void(const QString &)> &altera,
                                      const std::function<void(const QString &)> &fechaCalculadora)
{
    if (l.tipo == QLatin1String("C") || l.tipo == QLatin1String("S") || l.tipo == QLatin1String("I") ||
        l.tipo == QLatin1String("N"))
        return editorTexto(linha, l, valor, altera, fechaCalculadora);
    if (l.tipo == QLatin1String("D"))
    {
        auto *e = new QDateEdit(QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy")), linha);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(e, &QDateEdit::dateChanged, this, [e, altera] { altera(e->text()); });
        return e;
    }
    if (l.tipo == QLatin1String("B"))
    {
        auto *e = new QCheckBox(linha);
        e->setChecked(ParametroSimNaoDoTexto(valor).value_or(false));
        connect(e, &QCheckBox::clicked, this,
                [altera](bool marcado) { altera(marcado ? QStringLiteral("True") : QStringLiteral("False")); });
        return e;
    }
    if (l.tipo == QLatin1String("L"))
    {
        auto *e = new QComboBox(linha);
        e->addItems(l.lista.split(QLatin1Char('|')));
        e->setCurrentIndex(e->findText(valor, Qt::MatchExactly));
        connect(e, &QComboBox::activated, this, [e, altera] { altera(e->currentText()); });
        return e;
    }
    if (l.tipo == QLatin1String("P") && empresa)
    {
        auto *e = new QComboBox(linha);
        e->addItems(ListaImpressoras()());
        e->setCurrentIndex(e->findText(valor, Qt::MatchExactly));
        connect(e, &QComboBox::activated, this, [e, altera] { altera(e->currentText()); });
        return e;
    }
    return nullptr;
}

// Text, secret, whole and decimal values; the numbers with the calculator at the end of the field.
QWidget *TdfmParametros::editorTexto(QWidget *linha, const TLinhaParametro &l, const QString &valor,
                                     const std::function<void(const QString &)> &altera,
                                     const std::function<void(const QString &)> &fechaCalculadora)
{
    auto *e = new QLineEdit(ValorMostrado(l.tipo, valor), linha);
    if (l.tipo == QLatin1String("S"))
        e->setEchoMode(QLineEdit::Password);
    connect(e, &QLineEdit::textEdited, this, altera);
    if (l.tipo == QLatin1String("I") || l.tipo == QLatin1String("N"))
    {
        const int decimais = l.tipo == QLatin1String("I") ? 0 : 2;
        QAction *calcular = e->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        calcular->setToolTip(QStringLiteral("Calculadora"));
        connect(calcular, &QAction::triggered, this, [this, e, decimais, fechaCalculadora] {
            auto *c = new TCalculadora(e, decimais);
            c->setObjectName(QStringLiteral("calculadora"));
            connect(c, &TCalculadora::fechada, this, [e, fechaCalculadora] { fechaCalculadora(e->text()); });
            c->move(e->mapToGlobal(QPoint(0, e->height())));
            c->show();
        });
    }
    return e;
}

// Choosing and viewing a company's picture.
QWidget *TdfmParametros::botoesImagem(QWidget *linha, int chave)
{
    auto *botoes = new QWidget(linha);
    auto *hb = new QHBoxLayout(botoes);
    hb->setContentsMargins(0, 0, 0, 0);
    auto *selecionar = new QPushButton(QStringLiteral("..."), botoes);
    selecionar->setObjectName(QStringLiteral("btnSelecionar_%1").arg(chave));
    selecionar->setToolTip(QStringLiteral("Selecionar a imagem"));
    connect(selecionar, &QPushButton::clicked, this, [this, chave] { onSelecionarArquivo(chave); });
    auto *mostrar = new QPushButton(QStringLiteral("Ver"), botoes);
    mostrar->setObjectName(QStringLiteral("btnMostrar_%1").arg(chave));
    mostrar->setToolTip(QStringLiteral("Visualizar/Limpar a imagem"));
    connect(mostrar, &QPushButton::clicked, this, [this, chave] { onMostarArquivo(chave); });
    hb->addWidget(selecionar);
    hb->addWidget(mostrar);
    botoes->setFixedWidth(180);
    return botoes;
}

// The actions "Inserir" and "Retirar" of the backup service.
QWidget *TdfmParametros::botoesServico(QWidget *linha)
{
    auto *botoes = new QWidget(linha);
    auto *hb = new QHBoxLayout(botoes);
    hb->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char *> acoes[] = {{1, "Inserir"}, {2, "Retirar"}};
    for (const auto &[tag, texto] : acoes)
    {
        auto *b = new QPushButton(QString::fromUtf8(texto), botoes);
        b->setObjectName(QStringLiteral("btn%1").arg(QString::fromUtf8(texto)));
        b->setFixedWidth(tag == 1 ? 100 : 80);
        b->setToolTip(QStringLiteral("Executa a ação parametrizada"));
        connect(b, &QPushButton::clicked, this, [this, t = tag] { onServico(t); });
        hb->addWidget(b);
    }
    return botoes;
}

void TdfmParametros::onSelecionarArquivo(int idEmpresaParametro)
{
    const QString caminho = EscolheArquivoImagem()(this);
    if (caminho.isEmpty())
        return;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return void(Mensagem(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()),
                             MsgInformation));
    cdsParametros.AlteraImagem(idEmpresaParametro, f.readAll());
    btnOk->setEnabled(true);
}

void TdfmParametros::onMostarArquivo(int idEmpresaParametro)
{
    const auto l = std::find_if(cdsParametros.linhas.cbegin(), cdsParametros.linhas.cend(),
                                [&](const TLinhaParametro &x) { return x.idEmpresaParametro == idEmpresaParametro; });
    if (l == cdsParametros.linhas.cend() || l->imagem.isEmpty())
        return;
    TdfmVisualizarImagem v(l->imagem, this);
    TdfmVisualizarImagem::exibe(&v);
    if (v.limpou)
    {
        cdsParametros.AlteraImagem(idEmpresaParametro, QByteArray());
        btnOk->setEnabled(true);
    }
}

void TdfmParametros::btnOkClick()
{
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    try
    {
        cdsParametros.Grava(*DM->unConn);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    // Rows a failed save left marked can be confirmed again.
    btnOk->setEnabled(cdsParametros.TemAlteracao());
}

void TdfmParametros::onServico(int tag)
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Preparando o Windows para o procedimento solicitado..."));
    try
    {
        const bool existe = ServicoExiste();
        for (const QString &acao : AcoesServico(tag, existe, existe && ServicoRodando()))
            Acao_Servico(acao);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Calculator pop-up and image window
// ---------------------------------------------------------------------------------------------------------------

TCalculadora::TCalculadora(QLineEdit *edit, int decimais) : QFrame(edit, Qt::Popup), fEdit(edit), fDecimais(decimais)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto *g = new QGridLayout(this);
    visor = new QLineEdit(this);
    visor->setReadOnly(true);
    visor->setAlignment(Qt::AlignRight);
    g->addWidget(visor, 0, 0, 1, 4);
    const char *teclas[] = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ",", "=", "+"};
    for (int i = 0; i < 16; ++i)
    {
        const QString t = QString::fromLatin1(teclas[i]);
        auto *b = new QPushButton(t, this);
        b->setFixedSize(32, 28);
        connect(b, &QPushButton::clicked, this, [this, t] { Tecla(t); });
        g->addWidget(b, 1 + i / 4, i % 4);
    }
    auto *limpar = new QPushButton(QStringLiteral("C"), this);
    connect(limpar, &QPushButton::clicked, this, [this] { Tecla(QStringLiteral("C")); });
    g->addWidget(limpar, 5, 0, 1, 4);
    mostra(fStrToFloat(edit->text()));
}

double TCalculadora::numeroDoVisor() const
{
    return fStrToFloat(visor->text());
}

// As the "I" and "N" editors show a number: whole, or two decimals in the Brazilian form.
static QString TextoCalculadora(double v, int decimais)
{
    if (decimais == 0)
        return QString::number(std::llround(v));
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

void TCalculadora::mostra(double v)
{
    visor->setText(TextoCalculadora(v, fDecimais));
}

void TCalculadora::Tecla(const QString &tecla)
{
    const QChar k = tecla.at(0);
    if (k.isDigit() || k == QLatin1Char(','))
    {
        if (fNovoNumero)
            visor->setText(k == QLatin1Char(',') ? QStringLiteral("0,") : QString(k));
        else if (k != QLatin1Char(',') || !visor->text().contains(QLatin1Char(',')))
            visor->setText(visor->text() + k);
        fNovoNumero = false;
        return;
    }
    if (k == QLatin1Char('C'))
    {
        fAcumulado = 0;
        fOperacao = QChar();
        fNovoNumero = true;
        return mostra(0);
    }
    const double v = numeroDoVisor();
    double r = v;
    if (fOperacao == QLatin1Char('+'))
        r = fAcumulado + v;
    else if (fOperacao == QLatin1Char('-'))
        r = fAcumulado - v;
    else if (fOperacao == QLatin1Char('*'))
        r = fAcumulado * v;
    else if (fOperacao == QLatin1Char('/'))
        r = v == 0 ? fAcumulado : fAcumulado / v; // a division by zero keeps what there was
    fAcumulado = r;
    fNovoNumero = true;
    if (k == QLatin1Char('='))
    {
        fOperacao = QChar();
        fEdit->setText(TextoCalculadora(r, fDecimais));
        close();
        return;
    }
    fOperacao = k;
    mostra(r);
}

void TCalculadora::hideEvent(QHideEvent *e)
{
    QFrame::hideEvent(e);
    emit fechada();
}

std::function<int(TdfmVisualizarImagem *)> TdfmVisualizarImagem::exibe = [](TdfmVisualizarImagem *v) {
    return v->exec();
};

TdfmVisualizarImagem::TdfmVisualizarImagem(const QByteArray &imagem, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("..::| Visualizar Imagem |::.."));
    setFixedSize(560, 560);
    auto *v = new QVBoxLayout(this);
    imgImagem = new QLabel(this);
    imgImagem->setAlignment(Qt::AlignCenter);
    QPixmap p;
    p.loadFromData(imagem);
    if (!p.isNull() && (p.width() > 560 || p.height() > 560))
        p = p.scaled(560, 560, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgImagem->setPixmap(p);
    v->addWidget(imgImagem, 1);
    auto *h = new QHBoxLayout;
    btnLimpar = new QPushButton(QStringLiteral("&Limpar a Imagem"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    h->addWidget(btnLimpar);
    h->addStretch();
    h->addWidget(btnFechar);
    v->addLayout(h);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        limpou = true;
        imgImagem->clear();
        Mensagem(QStringLiteral("Imagem apagada!"), MsgInformation);
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

std::function<QString(QWidget *)> &EscolheArquivoImagem()
{
    static std::function<QString(QWidget *)> escolhe = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Selecione o arquivo de Imagem"),
                                            QCoreApplication::applicationDirPath(),
                                            QStringLiteral("Arquivos Bitmap (*.bmp);;Arquivos Jpeg (*.jpg);;Imagem "
                                                           "Png (*.png);;Todos os Arquivos (*.*)"));
    };
    return escolhe;
}
