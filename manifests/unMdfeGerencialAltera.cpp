// unMdfeGerencialAltera: the MDF-e editor.
#include "manifests/unMdfeGerencialAltera.h"

#include "core/uMensagem.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Lets the user edit one MDF-e in a tabbed window, working on a copy held in memory until it is
// saved. Plain fields live in their widgets: mostra() fills them from fEdicao and edicao() gathers
// them back. The route lives in its list widget, while unloading municipalities and their NF-e
// live in fEdicao and the grids are redrawn from it. Each of these three lists has at most one
// open row, which is posted before another is opened or the document is saved. altera() notes the
// data sets touched, and that set goes with the document to Verifica and then Grava.
QPointer<TdfmMdfeGerencialAltera> dfmMdfeGerencialAltera;

namespace
{
// Builds a display grid: whole rows are selected one at a time and no cell can be typed into, so
// content changes only through the buttons and the redraw methods.
QTableWidget *grade(QWidget *pai, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    // Every title whole, whatever the rows hold.
    const QFontMetrics fm(g->horizontalHeader()->font());
    // The last column is left out because it stretches to the remaining width. With three titles
    // only columns 0 and 1 are measured, each getting the width of its title plus 24 pixels of
    // room.
    for (int c = 0; c + 1 < int(titulos.size()); ++c)
        g->setColumnWidth(c, fm.horizontalAdvance(titulos[c]) + 24);
    return g;
}

// The object name is independent of the caption, so a button can still be found by name where
// several share a text such as "Adicionar".
QPushButton *botao(QWidget *pai, QBoxLayout *linha, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

// Walks the pairs in order and returns the label of the first match. A code that is not listed
// comes back unchanged, so an unexpected "07" is shown as "07" instead of leaving a blank.
QString descricao(const QString &codigo, std::initializer_list<std::pair<const char *, const char *>> lista)
{
    for (const auto &[c, d] : lista)
        if (codigo == QLatin1String(c))
            return QString::fromUtf8(d);
    return codigo;
}
} // namespace

// The order matters: the pages create the widgets, ligaSinais() connects them, and only then is
// the document loaded and shown. mostra() writes to widgets of all the pages, so none of them may
// be built after it.
TdfmMdfeGerencialAltera::TdfmMdfeGerencialAltera(int id_mdfe, QWidget *parent) : QWidget(parent), fId(id_mdfe)
{
    setObjectName(QStringLiteral("dfmMdfeGerencialAltera"));
    setWindowTitle(QStringLiteral("..::| Mdf-e Detalhada |::.."));
    // Closing deletes the window, so it has to be created with new, never on the stack. The global
    // pointer set next is a QPointer and turns null by itself at that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmMdfeGerencialAltera = this;
    auto *raiz = new QVBoxLayout(this);
    pcPaginas = new QTabWidget(this);
    // Read once and handed to both pages that offer states, so their lists agree.
    const QVector<TMdfeUf> ufs = fDm.Estados();
    pcPaginas->addTab(paginaIdentificacao(ufs), QStringLiteral("MDFe"));
    pcPaginas->addTab(paginaPercurso(ufs), QStringLiteral("UF Percurso"));
    pcPaginas->addTab(paginaEmitente(), QStringLiteral("Emitente"));
    pcPaginas->addTab(paginaDocumentos(), QStringLiteral("Documentos Fiscais"));
    pcPaginas->addTab(paginaTotais(), QStringLiteral("Totalizadores"));
    pcPaginas->addTab(paginaRodoviario(), QStringLiteral("Informações do modal Rodoviário"));
    raiz->addWidget(pcPaginas);
    montaBotoes(raiz);
    ligaSinais();

    // When nothing is loaded the editor still opens, on a default record that carries at least the
    // requested id.
    if (const auto e = fDm.Carrega(fId))
        fEdicao = *e;
    else
        fEdicao.resumo.id = fId;
    mostra();
    atualizaBotoes();
    pcPaginas->setCurrentIndex(0);
    pcDocumentos->setCurrentIndex(0);
}

// The combo boxes here keep the stored code as item data and show only a description. mostra()
// selects by that data and edicao() reads it back, so captions can be reworded freely but codes
// can't.
QWidget *TdfmMdfeGerencialAltera::paginaIdentificacao(const QVector<TMdfeUf> &ufs)
{
    auto *mdfe = new QWidget(pcPaginas);
    auto *form = new QFormLayout(mdfe);
    auto lista = [&](const QString &rotulo, std::initializer_list<std::pair<QVariant, const char *>> itens) {
        auto *cb = new QComboBox(mdfe);
        for (const auto &[codigo, texto] : itens)
            cb->addItem(QString::fromUtf8(texto), codigo);
        form->addRow(rotulo, cb);
        // Connected after the items are added on purpose: the first item put into an empty combo
        // box moves its index from -1 to 0, and that signal would mark the data set as changed
        // before the user did anything.
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { altera(QStringLiteral("qrMDFE_ide")); });
        return cb;
    };
    // With porCodigo the item data is the numeric id, otherwise the abbreviation. The choice must
    // match the field: cuf is read back as a number, ufini and uffim as text.
    auto listaUf = [&](const QString &rotulo, bool porCodigo) {
        auto *cb = new QComboBox(mdfe);
        for (const TMdfeUf &uf : ufs)
            cb->addItem(uf.sigla, porCodigo ? QVariant(uf.id) : QVariant(uf.sigla));
        form->addRow(rotulo, cb);
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { altera(QStringLiteral("qrMDFE_ide")); });
        return cb;
    };
    // The lambda keeps conjunto as a bare pointer, so callers must pass a string literal, which
    // lives as long as the connection does.
    auto texto = [&](const QString &rotulo, int tamanho, const char *conjunto) {
        auto *ed = new QLineEdit(mdfe);
        ed->setMaxLength(tamanho);
        form->addRow(rotulo, ed);
        connect(ed, &QLineEdit::textChanged, this, [this, conjunto] { altera(QLatin1String(conjunto)); });
        return ed;
    };
    // The version belongs to the main data set, qrMDFE; the other inputs of this page mark
    // qrMDFE_ide.
    edVersao = texto(QStringLiteral("Versão:"), 7, "qrMDFE");
    edVerProc = texto(QStringLiteral("Versão do Aplicativo:"), 20, "qrMDFE_ide");
    edDhEmi = texto(QStringLiteral("Data/Hora Emissão:"), 19, "qrMDFE_ide");
    cbCuf = listaUf(QStringLiteral("UF Emitente:"), true);
    cbTpAmb = lista(QStringLiteral("Ambiente:"), {{1, "1 - Produção"}, {2, "2 - Homolocação"}});
    cbTpEmit = lista(QStringLiteral("Tipo Emitente:"),
                     {{1, "1 - Prestador de serviço de transporte"},
                      {2, "2 - Transportador de Carga Própria"},
                      {3, "3 - Prestador de serviço de transporte que emitirá CT-e Globalizado "}});
    // Number, check digit and key are labels, not inputs. edicao() doesn't read them, so they go
    // to the save just as they were loaded.
    lblNumero = new QLabel(mdfe);
    form->addRow(QStringLiteral("Número:"), lblNumero);
    lblCdv = new QLabel(mdfe);
    form->addRow(QStringLiteral("Dígito Verificador:"), lblCdv);
    lblChave = new QLabel(mdfe);
    lblChave->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Chave:"), lblChave);
    cbTpEmis = lista(QStringLiteral("Tipo Emissão:"), {{1, "1 - Normal"}, {2, "2 - Contingência"}});
    cbUfIni = listaUf(QStringLiteral("UF Inicial:"), false);
    cbUfFim = listaUf(QStringLiteral("UF Final:"), false);
    lblMunCarrega = new QLabel(mdfe);
    form->addRow(QStringLiteral("Município de Carregamento:"), lblMunCarrega);
    // The blank entry with code 0 gives a document without a carrier type something to select, and
    // 0 is what edicao() then returns.
    cbTpTransp =
        lista(QStringLiteral("Tipo Transportador:"), {{0, ""}, {1, "1 - ETC"}, {2, "2 - TAC"}, {3, "3 - CTC"}});
    edSerie = new QSpinBox(mdfe);
    // A spin box clamps what it is given, so a series set by mostra() ends up within 0 to 999.
    edSerie->setRange(0, 999);
    form->addRow(QStringLiteral("Série:"), edSerie);
    connect(edSerie, &QSpinBox::valueChanged, this, [this] { altera(QStringLiteral("qrMDFE_ide")); });
    cbModal = lista(QStringLiteral("Modal:"),
                    {{1, "1 - Rodoviário"}, {2, "2 - Aéreo"}, {3, "3 - Aquaviário"}, {4, "4 - Ferroviário"}});

    return mdfe;
}

// The chooser isn't connected to altera(): picking a state changes nothing until a row is added or
// posted. lstPercurso is itself the store of the route, and edicao() copies its texts.
QWidget *TdfmMdfeGerencialAltera::paginaPercurso(const QVector<TMdfeUf> &ufs)
{
    auto *percurso = new QWidget(pcPaginas);
    auto *pv = new QVBoxLayout(percurso);
    lstPercurso = new QListWidget(percurso);
    pv->addWidget(lstPercurso);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("UF no Percurso:"), percurso));
    cbUfPercurso = new QComboBox(percurso);
    for (const TMdfeUf &uf : ufs)
        cbUfPercurso->addItem(uf.sigla);
    linha->addWidget(cbUfPercurso);
    btnAdicionar = botao(percurso, linha, QStringLiteral("Adicionar"), "btnAdicionarDuplicata");
    btnRemover = botao(percurso, linha, QStringLiteral("Remover"), "btnRemoverDuplicata");
    btnConfirmar = botao(percurso, linha, QStringLiteral("Confirmar"), "btnConfirmarDuplicata");
    btnEditar = botao(percurso, linha, QStringLiteral("Editar"), "btnduplicataedita");
    pv->addLayout(linha);

    return percurso;
}

QWidget *TdfmMdfeGerencialAltera::paginaEmitente()
{
    auto *emitente = new QWidget(pcPaginas);
    auto *fe = new QFormLayout(emitente);
    auto campo = [&](const QString &rotulo, int tamanho) {
        auto *ed = new QLineEdit(emitente);
        ed->setMaxLength(tamanho);
        fe->addRow(rotulo, ed);
        // The comparison runs when the text changes, not when the field is built, because edCnpj
        // and the others are assigned only after campo() returns. The first four fields mark the
        // issuer's data set and the remaining ones, phone and e-mail included, mark its address.
        connect(ed, &QLineEdit::textChanged, this, [this, ed] {
            altera(ed == edCnpj || ed == edIe || ed == edXnome || ed == edXfant
                       ? QStringLiteral("qrMDFE_emit")
                       : QStringLiteral("qrMDFE_emit_enderemit"));
        });
        return ed;
    };
    edCnpj = campo(QStringLiteral("CNPJ:"), 14);
    edIe = campo(QStringLiteral("IE:"), 14);
    edXnome = campo(QStringLiteral("Razão Social:"), 60);
    edXfant = campo(QStringLiteral("Nome Fantasia:"), 60);
    edXlgr = campo(QStringLiteral("Logradouro:"), 60);
    edNro = campo(QStringLiteral("Número:"), 60);
    edXcpl = campo(QStringLiteral("Complemento:"), 60);
    edXbairro = campo(QStringLiteral("Bairro:"), 60);
    edCmun = campo(QStringLiteral("Cód. Município:"), 7);
    edXmun = campo(QStringLiteral("Município:"), 60);
    edCep = campo(QStringLiteral("CEP:"), 8);
    edUf = campo(QStringLiteral("UF:"), 2);
    edFone = campo(QStringLiteral("Fone:"), 12);
    edEmail = campo(QStringLiteral("E-mail:"), 60);

    return emitente;
}

// The unloading municipalities and, under them, the NF-e of the municipality chosen.
QWidget *TdfmMdfeGerencialAltera::paginaDocumentos()
{
    auto *documentos = new QWidget(pcPaginas);
    auto *dv = new QVBoxLayout(documentos);
    // The column order is relied on by mostraMunicipios(), which fills code, unloading name and
    // register name by index.
    grdMunicipios = grade(documentos, {QStringLiteral("Cód. Município"), QStringLiteral("Município de Descarga"),
                                       QStringLiteral("Nome")});
    dv->addWidget(grdMunicipios);
    auto *lm = new QHBoxLayout;
    lm->addWidget(new QLabel(QStringLiteral("Cód. Município (IBGE):"), documentos));
    // Only an entry field for the next add or confirm. Typing here marks nothing as changed;
    // municipioDigitado() reads and checks it when a button needs it.
    edCmunDescarga = new QLineEdit(documentos);
    edCmunDescarga->setMaxLength(7);
    lm->addWidget(edCmunDescarga);
    btnAdicionarMunicipio = botao(documentos, lm, QStringLiteral("Adicionar"), "BitBtn5");
    btnRemoverMunicipio = botao(documentos, lm, QStringLiteral("Remover"), "BitBtn6");
    btnConfirmarMunicipio = botao(documentos, lm, QStringLiteral("Confirmar"), "BitBtn7");
    btnEditarMunicipio = botao(documentos, lm, QStringLiteral("Editar"), "BitBtn8");
    dv->addLayout(lm);
    pcDocumentos = new QTabWidget(documentos);
    auto *nfe = new QWidget(pcDocumentos);
    auto *nv = new QVBoxLayout(nfe);
    grdNfe = grade(nfe, {QStringLiteral("Chave NFe:"), QStringLiteral("Segundo Cód. Barras")});
    nv->addWidget(grdNfe);
    auto *ln = new QHBoxLayout;
    // Filled by listaNfeDisponiveis() with the key as text and the NF-e id as data. Both are used
    // when a row is added or changed.
    cbNfe = new QComboBox(nfe);
    ln->addWidget(cbNfe, 1);
    btnAdicionarNfe = botao(nfe, ln, QStringLiteral("Adicionar"), "BitBtn1");
    btnRemoverNfe = botao(nfe, ln, QStringLiteral("Remover"), "BitBtn2");
    btnConfirmarNfe = botao(nfe, ln, QStringLiteral("Confirmar"), "BitBtn3");
    btnEditarNfe = botao(nfe, ln, QStringLiteral("Editar"), "BitBtn4");
    nv->addLayout(ln);
    pcDocumentos->addTab(nfe, QStringLiteral("NFe"));
    pcDocumentos->addTab(new QWidget(pcDocumentos), QStringLiteral("CTe"));
    dv->addWidget(pcDocumentos);

    return documentos;
}

QWidget *TdfmMdfeGerencialAltera::paginaTotais()
{
    auto *totais = new QWidget(pcPaginas);
    auto *ft = new QFormLayout(totais);
    auto inteiro = [&](const QString &rotulo) {
        auto *s = new QSpinBox(totais);
        s->setRange(0, 999999);
        ft->addRow(rotulo, s);
        connect(s, &QSpinBox::valueChanged, this, [this] { altera(QStringLiteral("qrMDFE_tot")); });
        return s;
    };
    auto decimal = [&](const QString &rotulo, int casas, double maximo) {
        auto *s = new QDoubleSpinBox(totais);
        // Qt rounds the limits of the range to the number of decimals, so the maximum passed in
        // carries as many as the box shows: 99999999999.99 for two and 9999999.9999 for four.
        s->setDecimals(casas);
        s->setRange(0, maximo);
        ft->addRow(rotulo, s);
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { altera(QStringLiteral("qrMDFE_tot")); });
        return s;
    };
    edQcte = inteiro(QStringLiteral("Qtde. CT-e:"));
    edQnfe = inteiro(QStringLiteral("Qtde. NF-e:"));
    edQmdfe = inteiro(QStringLiteral("Qtde. MDF-e:"));
    edVcarga = decimal(QStringLiteral("Valor da Carga:"), 2, 99999999999.99);
    // The unit is only displayed; the value loaded into fEdicao is the one saved.
    lblCuni = new QLabel(totais);
    ft->addRow(QStringLiteral("Unidade:"), lblCuni);
    edQcarga = decimal(QStringLiteral("Peso Bruto da Carga:"), 4, 9999999.9999);
    mmInfCpl = new QPlainTextEdit(totais);
    mmInfAdFisco = new QPlainTextEdit(totais);
    ft->addRow(QStringLiteral("Inf. Complementares:"), mmInfCpl);
    ft->addRow(QStringLiteral("Inf. ao Fisco:"), mmInfAdFisco);
    // Both texts belong to one data set, so a change in either marks qrMDFE_infadic.
    for (QPlainTextEdit *m : {mmInfCpl, mmInfAdFisco})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { altera(QStringLiteral("qrMDFE_infadic")); });

    return totais;
}

// Only the RNTRC can be edited here. Vehicle, owner and drivers are shown for reference and pass
// through edicao() untouched, as part of its copy of fEdicao.
QWidget *TdfmMdfeGerencialAltera::paginaRodoviario()
{
    auto *rodo = new QWidget(pcPaginas);
    auto *fr = new QFormLayout(rodo);
    edRntrc = new QLineEdit(rodo);
    edRntrc->setMaxLength(8);
    connect(edRntrc, &QLineEdit::textChanged, this, [this] { altera(QStringLiteral("qrMDFE_rodo")); });
    fr->addRow(QStringLiteral("RNTRC:"), edRntrc);
    lblVeiculo = new QLabel(rodo);
    lblProprietario = new QLabel(rodo);
    fr->addRow(QStringLiteral("Veículo:"), lblVeiculo);
    fr->addRow(QStringLiteral("Proprietário:"), lblProprietario);
    grdCondutores = grade(rodo, {QStringLiteral("Condutor"), QStringLiteral("CPF")});
    fr->addRow(QStringLiteral("Condutores:"), grdCondutores);

    return rodo;
}

void TdfmMdfeGerencialAltera::montaBotoes(QVBoxLayout *raiz)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSalvar = botao(this, botoes, QStringLiteral("&Salvar (F4)"), "btnSalvar");
    btnFechar = botao(this, botoes, QStringLiteral("&Fechar (ESC)"), "btnFechar");
    raiz->addLayout(botoes);
}

// Needs the widgets of all the pages and the bottom buttons, so it runs after they are built. The
// Fechar button goes through close(), which makes closeEvent() ask about unsaved changes just as
// it does for the window frame's button.
void TdfmMdfeGerencialAltera::ligaSinais()
{
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnRemoverClick);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnEditar, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnEditarClick);
    connect(btnAdicionarMunicipio, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnAdicionarMunicipioClick);
    connect(btnRemoverMunicipio, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnRemoverMunicipioClick);
    connect(btnConfirmarMunicipio, &QPushButton::clicked, this, [this] { btnConfirmarMunicipioClick(); });
    connect(btnEditarMunicipio, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnEditarMunicipioClick);
    connect(btnAdicionarNfe, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnAdicionarNfeClick);
    connect(btnRemoverNfe, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnRemoverNfeClick);
    connect(btnConfirmarNfe, &QPushButton::clicked, this, [this] { btnConfirmarNfeClick(); });
    connect(btnEditarNfe, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnEditarNfeClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Moving to another municipality posts the NF-e row open under the previous one, as a detail does when its
    // master scrolls.
    connect(grdMunicipios, &QTableWidget::currentCellChanged, this, [this] {
        postaNfe(false);
        mostraNfe();
    });
}

// Ignores the signals that mostra() sets off while it fills the widgets; without the check, merely
// opening a document would count as editing it. Being a set, fAlterados keeps one entry per data
// set however many keys are typed.
void TdfmMdfeGerencialAltera::altera(const QString &conjunto)
{
    if (!fCarregando)
        fAlterados.insert(conjunto);
}

// Redraws the whole window from fEdicao, so whatever was typed and not yet stored there is
// replaced. Any return added in the middle would leave fCarregando set, and later edits would go
// unnoticed.
void TdfmMdfeGerencialAltera::mostra()
{
    fCarregando = true;
    const TMdfeEdicao &e = fEdicao;
    // findData gives -1 for a code that has no item, which leaves the box with nothing selected.
    auto escolhe = [](QComboBox *cb, const QVariant &codigo) { cb->setCurrentIndex(cb->findData(codigo)); };
    edVersao->setText(e.versao);
    edVerProc->setText(e.verproc);
    edDhEmi->setText(e.resumo.dhemi);
    escolhe(cbCuf, e.cuf);
    escolhe(cbTpAmb, e.resumo.tpamb);
    escolhe(cbTpEmit, e.tpemit);
    lblNumero->setText(e.resumo.nmdf);
    lblCdv->setText(QString::number(e.cdv));
    lblChave->setText(e.resumo.chave);
    escolhe(cbTpEmis, e.tpemis);
    escolhe(cbUfIni, e.resumo.ufini);
    escolhe(cbUfFim, e.resumo.uffim);
    lblMunCarrega->setText(e.munCarrega);
    escolhe(cbTpTransp, e.tptransp);
    edSerie->setValue(e.resumo.serie);
    escolhe(cbModal, e.modal);
    lstPercurso->clear();
    lstPercurso->addItems(e.percurso);
    edCnpj->setText(e.cnpj);
    edIe->setText(e.ie);
    edXnome->setText(e.xnome);
    edXfant->setText(e.xfant);
    edXlgr->setText(e.xlgr);
    edNro->setText(e.nro);
    edXcpl->setText(e.xcpl);
    edXbairro->setText(e.xbairro);
    // A code of 0 is shown as an empty field, and edicao() turns the empty field back into 0, so
    // the value survives the round trip.
    edCmun->setText(e.cmun ? QString::number(e.cmun) : QString());
    edXmun->setText(e.xmun);
    edCep->setText(e.cep);
    edUf->setText(e.uf);
    edFone->setText(e.fone);
    edEmail->setText(e.email);
    // Also fills the NF-e grid and its chooser, since it ends in mostraNfe().
    mostraMunicipios();
    edQcte->setValue(e.qcte);
    edQnfe->setValue(e.qnfe);
    edQmdfe->setValue(e.qmdfe);
    edVcarga->setValue(e.vcarga.toDouble());
    edQcarga->setValue(e.qcarga);
    lblCuni->setText(descricao(e.cuni, {{"01", "01 - KG"}, {"02", "02 - TON"}}));
    mmInfCpl->setPlainText(e.infcpl);
    mmInfAdFisco->setPlainText(e.infadfisco);
    edRntrc->setText(e.rntrc);
    // Each arg call fills the lowest markers still left, so the order of the calls is the order of
    // the text: the first fills %1 to %3, the three single ones %4, %5 and %6, and the last %7 and
    // %8. Moving a marker means moving its argument.
    lblVeiculo->setText(
        QStringLiteral("Placa %1 - RENAVAM %2 - UF %3 - Tara %4 kg - Cap. %5 kg / %6 m³ - Rodado %7 - Carroceria %8")
            .arg(e.placa, e.renavam, e.veicUf)
            .arg(e.tara)
            .arg(e.capkg)
            .arg(e.capm3)
            .arg(descricao(e.tprod, {{"01", "01 - Truck"},
                                     {"02", "02 - Toco"},
                                     {"03", "03 - Cavalo Mecânico"},
                                     {"04", "04 - VAN"},
                                     {"05", "05 - Utilitário"},
                                     {"06", "06 - Outros"}}),
                 descricao(e.tpcar, {{"00", "00 - não aplicável"}, {"01", "01 - Aberta"}})));
    // A negative type means there is no separate owner. Zero can't serve for that, because 0 is
    // itself an owner type with its own description.
    lblProprietario->setText(
        e.propTpprop < 0
            ? QStringLiteral("O próprio emitente")
            : QStringLiteral("%1 - %2 - CPF %3 CNPJ %4 - RNTRC %5 - IE %6 - UF %7")
                  .arg(e.propNome,
                       descricao(QString::number(e.propTpprop),
                                 {{"0", "0  TAC – Agregado"}, {"1", "1  TAC Independente"}, {"2", "2  Outros. "}}),
                       e.propCpf, e.propCnpj, e.propRntrc, e.propIe, e.propUf));
    // The row count is set first because setItem only works on existing rows. The table takes
    // ownership of the items and deletes those it replaces.
    grdCondutores->setRowCount(int(e.condutores.size()));
    for (int i = 0; i < int(e.condutores.size()); ++i)
    {
        grdCondutores->setItem(i, 0, new QTableWidgetItem(e.condutores[i].xnome));
        grdCondutores->setItem(i, 1, new QTableWidgetItem(e.condutores[i].cpf));
    }
    fCarregando = false;
}

void TdfmMdfeGerencialAltera::mostraMunicipios()
{
    // Taken before the rows are resized, since shrinking the grid can move the current row.
    const int atual = grdMunicipios->currentRow();
    // Without this, moving the current cell would fire currentCellChanged, which posts the open
    // NF-e row in the middle of a redraw. As the signal is silenced, mostraNfe() has to be called
    // explicitly at the end.
    QSignalBlocker bloqueio(grdMunicipios);
    grdMunicipios->setRowCount(int(fEdicao.municipios.size()));
    for (int i = 0; i < int(fEdicao.municipios.size()); ++i)
    {
        const TMdfeMunicipio &m = fEdicao.municipios[i];
        grdMunicipios->setItem(i, 0, new QTableWidgetItem(QString::number(m.cmun)));
        grdMunicipios->setItem(i, 1, new QTableWidgetItem(m.xmun));
        grdMunicipios->setItem(i, 2, new QTableWidgetItem(m.cidNome));
    }
    // Keeps the selection near where it was. With row 2 current and two rows left, clamp(2, 0, 1)
    // gives 1; with no current row, -1 becomes 0. The check for an empty list is needed because
    // clamp requires an upper limit not below the lower one.
    if (!fEdicao.municipios.isEmpty())
        grdMunicipios->setCurrentCell(std::clamp(atual, 0, int(fEdicao.municipios.size()) - 1), 0);
    mostraNfe();
}

// Shows the NF-e of the current municipality, or an empty grid when none is current, and then
// rebuilds the chooser so that both agree.
void TdfmMdfeGerencialAltera::mostraNfe()
{
    const int m = grdMunicipios->currentRow();
    const QVector<TMdfeNfe> nfes =
        m >= 0 && m < int(fEdicao.municipios.size()) ? fEdicao.municipios[m].nfes : QVector<TMdfeNfe>{};
    grdNfe->setRowCount(int(nfes.size()));
    for (int i = 0; i < int(nfes.size()); ++i)
    {
        grdNfe->setItem(i, 0, new QTableWidgetItem(nfes[i].chnfe));
        grdNfe->setItem(i, 1, new QTableWidgetItem(nfes[i].segcodbarra));
    }
    // The 44 digits of a key read whole.
    grdNfe->resizeColumnToContents(0);
    // An open row stays the current one only under its own municipality. Under another one its
    // index would point at an unrelated NF-e, so the first row is taken.
    const bool aberta = fNfeAberta.estado != TLinhaAberta::Navegando && fNfeAberta.municipio == m;
    if (!nfes.isEmpty())
        grdNfe->setCurrentCell(aberta ? fNfeAberta.linha : 0, 0);
    listaNfeDisponiveis();
}

// The authorised NF-e of the company that no municipality of this MDF-e carries yet.
void TdfmMdfeGerencialAltera::listaNfeDisponiveis()
{
    // Collected from memory and across all municipalities, so an NF-e added a moment ago and not
    // saved yet is no longer offered, here or under another municipality.
    QSet<int> usadas;
    for (const TMdfeMunicipio &m : fEdicao.municipios)
        for (const TMdfeNfe &n : m.nfes)
            usadas.insert(n.idNfe);
    cbNfe->clear();
    for (const TMdfeNfeDisponivel &d : fDm.NfeDisponiveis(fId))
        if (!usadas.contains(d.id))
            cbNfe->addItem(d.chave, d.id);
    // A row in edit has its own NF-e heading the list, chosen, so that confirm keeps it or takes another.
    const int m = grdMunicipios->currentRow();
    // The row's own NF-e was filtered out above as used, so putting it back can't list it twice.
    // The index is set explicitly because inserting in front of the chosen item would leave that
    // other item selected.
    if (fNfeAberta.estado == TLinhaAberta::Editando && fNfeAberta.municipio == m)
    {
        const TMdfeNfe &n = fEdicao.municipios[m].nfes[fNfeAberta.linha];
        cbNfe->insertItem(0, n.chnfe, n.idNfe);
        cbNfe->setCurrentIndex(0);
    }
}

// Starts from a copy of fEdicao, so everything without an input, such as the number, the key, the
// vehicle and the drivers, is kept. Municipalities and NF-e come with the copy too, as their
// buttons edit fEdicao directly. Nothing is written back, so a refused save leaves the state as it
// was.
TMdfeEdicao TdfmMdfeGerencialAltera::edicao() const
{
    TMdfeEdicao e = fEdicao;
    e.versao = edVersao->text().trimmed();
    e.verproc = edVerProc->text().trimmed();
    e.resumo.dhemi = edDhEmi->text().trimmed();
    e.cuf = cbCuf->currentData().toInt();
    e.resumo.tpamb = cbTpAmb->currentData().toInt();
    e.tpemit = cbTpEmit->currentData().toInt();
    e.tpemis = cbTpEmis->currentData().toInt();
    e.resumo.ufini = cbUfIni->currentData().toString();
    e.resumo.uffim = cbUfFim->currentData().toString();
    e.tptransp = cbTpTransp->currentData().toInt();
    e.resumo.serie = edSerie->value();
    e.modal = cbModal->currentData().toInt();
    // Emptied first because the copy already holds the route as loaded; appending to it would
    // repeat the states.
    e.percurso.clear();
    for (int i = 0; i < lstPercurso->count(); ++i)
        e.percurso << lstPercurso->item(i)->text();
    e.cnpj = edCnpj->text().trimmed();
    e.ie = edIe->text().trimmed();
    e.xnome = edXnome->text().trimmed();
    e.xfant = edXfant->text().trimmed();
    e.xlgr = edXlgr->text().trimmed();
    e.nro = edNro->text().trimmed();
    e.xcpl = edXcpl->text().trimmed();
    e.xbairro = edXbairro->text().trimmed();
    // toInt gives 0 for an empty or non-numeric text.
    e.cmun = edCmun->text().trimmed().toInt();
    e.xmun = edXmun->text().trimmed();
    e.cep = edCep->text().trimmed();
    e.uf = edUf->text().trimmed().toUpper();
    e.fone = edFone->text().trimmed();
    e.email = edEmail->text().trimmed();
    e.qcte = edQcte->value();
    e.qnfe = edQnfe->value();
    e.qmdfe = edQmdfe->value();
    // The box keeps its value rounded to its two decimals: written with them, the double gives back the digits shown.
    e.vcarga = Currency::fromText(QString::number(edVcarga->value(), 'f', edVcarga->decimals()).toStdString());
    e.qcarga = edQcarga->value();
    e.infcpl = mmInfCpl->toPlainText().trimmed();
    e.infadfisco = mmInfAdFisco->toPlainText().trimmed();
    e.rntrc = edRntrc->text().trimmed();
    return e;
}

// Names the data sets that have a row in insert or edit. closeEvent() adds them to what it reports
// as discarded, because a row opened for editing isn't in fAlterados until it is posted.
QStringList TdfmMdfeGerencialAltera::abertos() const
{
    QStringList a;
    if (fPercursoAberto.estado != TLinhaAberta::Navegando)
        a << QStringLiteral("qrMDFE_ide_infpercurso");
    if (fMunicipioAberto.estado != TLinhaAberta::Navegando)
        a << QStringLiteral("qrMDFE_doc_mun");
    if (fNfeAberta.estado != TLinhaAberta::Navegando)
        a << QStringLiteral("qrMDFE_doc_mun_nfe");
    return a;
}

// Confirm acts only on an open row.
void TdfmMdfeGerencialAltera::atualizaBotoes()
{
    btnConfirmar->setEnabled(fPercursoAberto.estado != TLinhaAberta::Navegando);
    btnConfirmarMunicipio->setEnabled(fMunicipioAberto.estado != TLinhaAberta::Navegando);
    btnConfirmarNfe->setEnabled(fNfeAberta.estado != TLinhaAberta::Navegando);
}

// A removed row closes the open row when it was that one and shifts it when it stood above.
void TdfmMdfeGerencialAltera::fechaAposRemover(TLinhaAberta &aberta, int removida)
{
    if (aberta.estado == TLinhaAberta::Navegando)
        return;
    // With row 3 open, removing row 3 closes it, removing row 1 makes it row 2, and removing row 5
    // leaves it alone. Skipping the shift would make the next post write to the neighbouring row.
    if (aberta.linha == removida)
        aberta = {};
    else if (aberta.linha > removida)
        --aberta.linha;
    atualizaBotoes();
}

// Adds the chosen state at once and leaves the new row open, so that Confirmar can still swap it
// for another choice. The previous open row is posted first, as only one can be tracked. The -1
// fills the municipality, which has no meaning for the route.
void TdfmMdfeGerencialAltera::btnAdicionarClick()
{
    if (!postaPercurso(false) || cbUfPercurso->currentIndex() < 0)
        return;
    lstPercurso->addItem(cbUfPercurso->currentText());
    lstPercurso->setCurrentRow(lstPercurso->count() - 1);
    fPercursoAberto = {TLinhaAberta::Inserindo, lstPercurso->count() - 1, -1};
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_ide_infpercurso"));
}

void TdfmMdfeGerencialAltera::btnRemoverClick()
{
    // The row number is read before the item goes, because fechaAposRemover() needs it and it
    // can't be asked for afterwards. Deleting a QListWidgetItem also takes it out of its list.
    const int r = lstPercurso->currentRow();
    if (QListWidgetItem *i = lstPercurso->currentItem())
    {
        delete i;
        fechaAposRemover(fPercursoAberto, r);
        altera(QStringLiteral("qrMDFE_ide_infpercurso"));
    }
}

bool TdfmMdfeGerencialAltera::btnConfirmarClick()
{
    return postaPercurso(true);
}

// `escolhido` is true for Confirmar and false when another action posts the row in passing. Take
// SP added and MG then chosen: Confirmar turns the row into MG, but a second Adicionar leaves it
// as SP, since MG is meant for the next row. A row in edit takes the chosen state either way.
bool TdfmMdfeGerencialAltera::postaPercurso(bool escolhido)
{
    if (fPercursoAberto.estado == TLinhaAberta::Navegando)
        return true;
    QListWidgetItem *i = lstPercurso->item(fPercursoAberto.linha);
    if (i && cbUfPercurso->currentIndex() >= 0 && (escolhido || fPercursoAberto.estado == TLinhaAberta::Editando))
        i->setText(cbUfPercurso->currentText());
    fPercursoAberto = {};
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_ide_infpercurso"));
    return true;
}

void TdfmMdfeGerencialAltera::btnEditarClick()
{
    QListWidgetItem *i = lstPercurso->currentItem();
    // Posting comes before the chooser is set to this row's state, because the row still open may
    // take its new value from that same chooser.
    if (!i || !postaPercurso(false))
        return;
    fPercursoAberto = {TLinhaAberta::Editando, lstPercurso->row(i), -1};
    cbUfPercurso->setCurrentText(i->text());
    atualizaBotoes();
}

// The municipality of the code typed, refused with a message when the register has no such city or another row
// (than `exceto`) already unloads there.
std::optional<TMdfeMunicipio> TdfmMdfeGerencialAltera::municipioDigitado(int exceto)
{
    bool ok = false;
    const int cmun = edCmunDescarga->text().trimmed().toInt(&ok);
    // Empty or non-numeric text never reaches the lookup and ends in the same message as an
    // unknown code.
    const std::optional<QString> nome = ok ? fDm.NomeMunicipio(cmun) : std::nullopt;
    if (!nome)
    {
        Mensagem(QStringLiteral("Município não encontrado! Informe o código IBGE do município."), MsgInformation);
        return std::nullopt;
    }
    // Adding passes -1, which matches no index, so every row is compared. Posting an open row
    // passes that row, so keeping its own code isn't taken for a duplicate.
    for (int i = 0; i < int(fEdicao.municipios.size()); ++i)
        if (i != exceto && fEdicao.municipios[i].cmun == cmun)
        {
            Mensagem(QStringLiteral("O município %1 já está nos documentos fiscais!").arg(cmun), MsgInformation);
            return std::nullopt;
        }
    TMdfeMunicipio m;
    m.cmun = cmun;
    m.cidNome = *nome;
    // The name written to the document is cut to 60 characters, while cidNome keeps the register's
    // name whole.
    m.xmun = m.cidNome.left(60);
    return m;
}

void TdfmMdfeGerencialAltera::btnAdicionarMunicipioClick()
{
    // An open row must be settled before another is opened; if its code is refused, nothing is
    // added and it stays open.
    if (!postaMunicipio(false))
        return;
    const std::optional<TMdfeMunicipio> m = municipioDigitado(-1);
    if (!m)
        return;
    fEdicao.municipios << *m;
    mostraMunicipios();
    // mostraMunicipios() kept the earlier selection, so the new row is made current here. This
    // time the signal isn't blocked, and a change of row brings up the new municipality's NF-e
    // list.
    grdMunicipios->setCurrentCell(int(fEdicao.municipios.size()) - 1, 0);
    fMunicipioAberto = {TLinhaAberta::Inserindo, int(fEdicao.municipios.size()) - 1, -1};
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_doc_mun"));
}

void TdfmMdfeGerencialAltera::btnRemoverMunicipioClick()
{
    const int m = grdMunicipios->currentRow();
    if (m < 0 || m >= int(fEdicao.municipios.size()))
        return;
    // Its NF-e go with it, an open one among them.
    if (fNfeAberta.municipio == m)
        fNfeAberta = {};
    else if (fNfeAberta.municipio > m)
        --fNfeAberta.municipio;
    // The open NF-e has been corrected above, for example from municipality 2 to 1 when 0 is
    // removed, and the open municipality follows below. Both must be done before
    // mostraMunicipios(), which ends up indexing fEdicao through the open NF-e.
    fEdicao.municipios.removeAt(m);
    fechaAposRemover(fMunicipioAberto, m);
    mostraMunicipios();
    altera(QStringLiteral("qrMDFE_doc_mun"));
}

bool TdfmMdfeGerencialAltera::btnConfirmarMunicipioClick()
{
    return postaMunicipio(true);
}

// Returns false only when the typed code is refused; the row then stays open and the caller must
// stop. Confirming a row just added reads the field again, so an untouched field simply confirms
// the same code.
bool TdfmMdfeGerencialAltera::postaMunicipio(bool escolhido)
{
    if (fMunicipioAberto.estado == TLinhaAberta::Navegando)
        return true;
    if (!escolhido && fMunicipioAberto.estado == TLinhaAberta::Inserindo)
    {
        // Added with the code then typed, as it stands; the field may hold the next one already.
        fMunicipioAberto = {};
        atualizaBotoes();
        return true;
    }
    // The row's own index is passed as the exception to the duplicate check.
    const int r = fMunicipioAberto.linha;
    const std::optional<TMdfeMunicipio> m = municipioDigitado(r);
    if (!m)
        return false;
    // The row keeps its id and its NF-e.
    TMdfeMunicipio &linha = fEdicao.municipios[r];
    linha.cmun = m->cmun;
    linha.cidNome = m->cidNome;
    linha.xmun = m->xmun;
    fMunicipioAberto = {};
    // The code has been used; left in the field, it would be refused as a duplicate by the next
    // add.
    edCmunDescarga->clear();
    mostraMunicipios();
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_doc_mun"));
    return true;
}

void TdfmMdfeGerencialAltera::btnEditarMunicipioClick()
{
    const int m = grdMunicipios->currentRow();
    if (m < 0 || m >= int(fEdicao.municipios.size()) || !postaMunicipio(false))
        return;
    // The field is filled after the previous row was posted, because that post reads the field and
    // then clears it. The index m stays valid, as posting never adds or removes rows.
    fMunicipioAberto = {TLinhaAberta::Editando, m, -1};
    edCmunDescarga->setText(QString::number(fEdicao.municipios[m].cmun));
    atualizaBotoes();
}

void TdfmMdfeGerencialAltera::btnAdicionarNfeClick()
{
    const int m = grdMunicipios->currentRow();
    if (m < 0 || m >= int(fEdicao.municipios.size()))
    {
        Mensagem(QStringLiteral("Selecione o município de descarregamento."), MsgInformation);
        return;
    }
    // The chooser is checked only after posting, because posting may rebuild its list and change
    // what is selected.
    if (!postaNfe(false) || cbNfe->currentIndex() < 0)
        return;
    QVector<TMdfeNfe> &nfes = fEdicao.municipios[m].nfes;
    nfes << TMdfeNfe{0, cbNfe->currentData().toInt(), cbNfe->currentText(), QString()};
    // Recorded before mostraNfe(), which looks at fNfeAberta to make the new row the current one.
    // The redraw also takes the NF-e just added out of the chooser.
    fNfeAberta = {TLinhaAberta::Inserindo, int(nfes.size()) - 1, m};
    mostraNfe();
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_doc_mun_nfe"));
}

void TdfmMdfeGerencialAltera::btnRemoverNfeClick()
{
    const int m = grdMunicipios->currentRow();
    const int n = grdNfe->currentRow();
    if (m < 0 || m >= int(fEdicao.municipios.size()) || n < 0 || n >= int(fEdicao.municipios[m].nfes.size()))
        return;
    fEdicao.municipios[m].nfes.removeAt(n);
    // Row numbers can only be compared within one municipality; an open row under another one
    // isn't affected by this removal.
    if (fNfeAberta.municipio == m)
        fechaAposRemover(fNfeAberta, n);
    mostraNfe();
    altera(QStringLiteral("qrMDFE_doc_mun_nfe"));
}

bool TdfmMdfeGerencialAltera::btnConfirmarNfeClick()
{
    return postaNfe(true);
}

// Works through the municipality and row stored in fNfeAberta, not through the grids, so it can
// post a row that is no longer on screen. Both indexes must be valid whenever the state isn't
// Navegando, which is why the remove methods adjust them. A row just added and posted in passing
// keeps its NF-e, since the chooser may already show the next one.
bool TdfmMdfeGerencialAltera::postaNfe(bool escolhido)
{
    if (fNfeAberta.estado == TLinhaAberta::Navegando)
        return true;
    TMdfeNfe &n = fEdicao.municipios[fNfeAberta.municipio].nfes[fNfeAberta.linha];
    const bool editando = fNfeAberta.estado == TLinhaAberta::Editando;
    bool trocou = false;
    // Nothing chosen keeps the row's NF-e; another one chosen takes its place with its own key.
    if ((escolhido || editando) && cbNfe->currentIndex() >= 0 && cbNfe->currentData().toInt() != n.idNfe)
    {
        n.idNfe = cbNfe->currentData().toInt();
        n.chnfe = cbNfe->currentText();
        // The second bar code was held together with the replaced key, so it isn't carried over to
        // the new one.
        n.segcodbarra.clear();
        trocou = true;
    }
    // Worked out before fNfeAberta is reset. When the post comes from a change of municipality
    // this is false, and the signal handler draws the new list itself. The reset in turn precedes
    // mostraNfe(), otherwise the chooser would still treat the row as being edited.
    const bool desteMunicipio = fNfeAberta.municipio == grdMunicipios->currentRow();
    fNfeAberta = {};
    // The chooser is read again when it lists the row's own NF-e or one just taken; otherwise the choice stays.
    if (desteMunicipio && (editando || trocou))
        mostraNfe();
    atualizaBotoes();
    altera(QStringLiteral("qrMDFE_doc_mun_nfe"));
    return true;
}

void TdfmMdfeGerencialAltera::btnEditarNfeClick()
{
    // Both indexes are read before posting, which may redraw the grid and move its current row.
    const int m = grdMunicipios->currentRow();
    const int n = grdNfe->currentRow();
    if (m < 0 || m >= int(fEdicao.municipios.size()) || n < 0 || n >= int(fEdicao.municipios[m].nfes.size()) ||
        !postaNfe(false))
        return;
    // The chooser is rebuilt after this is set, because listaNfeDisponiveis() adds the row's own
    // NF-e only when it finds the row in edit.
    fNfeAberta = {TLinhaAberta::Editando, n, m};
    listaNfeDisponiveis();
    atualizaBotoes();
}

void TdfmMdfeGerencialAltera::btnSalvarClick()
{
    // Open rows are posted first, as the save posts every data set in insert or edit.
    if (!postaPercurso(false) || !postaMunicipio(false) || !postaNfe(false))
        return;
    // One snapshot is taken after the posts, and the same one is checked and stored.
    const TMdfeEdicao e = edicao();
    // An empty text means the document is accepted; anything else is the reason shown to the user.
    // The marks are kept on a refusal, and likewise when Grava throws, so the user can correct the
    // data and save again.
    const QString recusa = fDm.Verifica(e, fAlterados);
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return;
    }
    try
    {
        fDm.Grava(e, fAlterados);
    }
    catch (const std::exception &ex)
    {
        Mensagem(TextoErro(ex), MsgError);
        return;
    }
    // Copied before the marks are cleared, as the closing message lists them. A QSet has no fixed
    // order, hence the sort.
    QStringList alterados(fAlterados.begin(), fAlterados.end());
    alterados.sort();
    fAlterados.clear();
    // The stored rows carry their new ids: read back so that a second save updates them.
    if (const auto lido = fDm.Carrega(fId))
        fEdicao = *lido;
    // Shows what was read back. Its own signals are ignored, so the window starts again with
    // nothing marked as changed.
    mostra();
    Mensagem(QStringLiteral("Modificações na MDFe: \r\r") + alterados.join(QLatin1Char('\r')), MsgInformation, 2);
}

// Anything but a yes ignores the event and keeps the window with its edits. Accepting it lets the
// window be deleted, because of WA_DeleteOnClose.
void TdfmMdfeGerencialAltera::closeEvent(QCloseEvent *e)
{
    if (pendente())
    {
        if (Mensagem(QStringLiteral("Deseja fechar sem salvar alterações?"), MsgQuestion) != mrYes)
        {
            e->ignore();
            return;
        }
        // Joins the marked data sets with those that have an open row. A set is used because one
        // name can come from both, as when a row was added and is still open.
        QSet<QString> descartados = fAlterados;
        for (const QString &a : abertos())
            descartados.insert(a);
        QStringList alterados(descartados.begin(), descartados.end());
        alterados.sort();
        Mensagem(QStringLiteral("Alterações descartadas: \r\r") + alterados.join(QLatin1Char('\r')), MsgInformation);
        fAlterados.clear();
        fPercursoAberto = fMunicipioAberto = fNfeAberta = {};
    }
    e->accept();
}

// Escape goes through close(), so unsaved changes are asked about as usual. Keys arrive here only
// when the focused child widget leaves them unhandled, and the others are passed on to QWidget to
// keep the default handling.
void TdfmMdfeGerencialAltera::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->key() == Qt::Key_F4)
        btnSalvarClick();
    else
        QWidget::keyPressEvent(e);
}
