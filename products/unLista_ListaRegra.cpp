// unLista_ListaRegra: price list rules window.
#include "products/unLista_ListaRegra.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

// Shows which customers, regions, segments and sellers a price list applies to, one tab per kind,
// and saves the ticks. Carrega must run after the constructor to set the list id, the header and
// the four grids; the ticks then live only in the grids until btnSalvarClick collects them with
// marcas() and writes them through GravaRegras. The widgets of each kind sit in arrays indexed by
// TTipoRegra. The flag fCarregando silences the signal handlers while code fills or ticks a grid
// in bulk.
QPointer<TdfmLista_ListaRegra> dfmLista_ListaRegra;

namespace
{
// One row per kind: page, search caption, counter caption, and whether the entries are persons.
struct TKind
{
    const char *pagina, *busca, *contador;
    bool pessoa;
};
// Indexed by TTipoRegra, so the rows must stay in the order of its values, from trCliente to
// trVendedor. The texts are read with fromUtf8 because of their accents.
const TKind kKinds[4] = {
    {"CLIENTE", "NOME DO CLIENTE", "Clientes Selecionados", true},
    {"REGIÃO", "REGIÃO", "Regiões Selecionados", false},
    {"SEGMENTO", "SEGMENTO", "Segmentos Selecionados", false},
    {"VENDEDOR", "VENDEDOR", "Vendedores Selecionados", true},
};
} // namespace

QString TdfmLista_ListaRegra::Coluna(TTipoRegra t)
{
    return ColunaRegra(t);
}

QSet<int> TdfmLista_ListaRegra::Regras(int idLista, TTipoRegra t)
{
    return RegrasLista(idLista, t);
}

// Static, like the two above, so rules can be read or written without a window; the work is done
// by the data functions.
void TdfmLista_ListaRegra::GravaRegras(int idLista, int idEmpresa, const TMarcasRegra &m)
{
    GravaRegrasLista(idLista, idEmpresa, m);
}

TdfmLista_ListaRegra::TdfmLista_ListaRegra(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmLista_ListaRegra"));
    setWindowTitle(QStringLiteral("Regras da lista de preço"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Regras da lista de preços"), this));
    montaCabecalho(layout);

    pcPaginas = new QTabWidget(this);
    for (int k = trCliente; k <= trVendedor; ++k)
    {
        // A page must be built before it is connected, since ligaPagina uses the widgets that
        // montaPagina stores in the arrays. The tab widget must exist before both.
        montaPagina(static_cast<TTipoRegra>(k));
        ligaPagina(static_cast<TTipoRegra>(k));
    }
    layout->addWidget(pcPaginas, 1);
    auto *rodape = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    rodape->addStretch();
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(980, 600);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmLista_ListaRegra::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    EnterComoTab(this);
}

void TdfmLista_ListaRegra::montaCabecalho(QVBoxLayout *layout)
{
    auto *cabecalho = new QHBoxLayout;
    // Adds one titled field to the header and returns its bold, still empty label, which Carrega
    // fills.
    const auto rotulo = [this, cabecalho](const QString &titulo) {
        auto *f = new QFormLayout;
        auto *l = Negrito(QString(), this);
        f->addRow(titulo, l);
        cabecalho->addLayout(f);
        return l;
    };
    lblEmpresa = rotulo(QStringLiteral("Empresa"));
    lblLista = rotulo(QStringLiteral("Lista"));
    lblTipo = rotulo(QStringLiteral("Tipo"));
    lblInicio = rotulo(QStringLiteral("Data Inicio (Vig.)"));
    lblFim = rotulo(QStringLiteral("Data Fim (Vig.)"));
    layout->addLayout(cabecalho);
}

void TdfmLista_ListaRegra::montaPagina(TTipoRegra t)
{
    const int k = t;
    auto *pagina = new QWidget(pcPaginas);
    auto *v = new QVBoxLayout(pagina);
    auto *topo = new QHBoxLayout;
    edBusca[k] = new QLineEdit(pagina);
    chkTodos[k] = new QCheckBox(QStringLiteral("Marcar Todos"), pagina);
    lblContador[k] = new QLabel(QStringLiteral("0"), pagina);
    topo->addWidget(new QLabel(QString::fromUtf8(kKinds[k].busca), pagina));
    topo->addWidget(edBusca[k], 1);
    topo->addWidget(chkTodos[k]);
    topo->addWidget(new QLabel(QString::fromUtf8(kKinds[k].contador), pagina));
    topo->addWidget(lblContador[k]);
    v->addLayout(topo);
    // The other methods rely on these positions: 0 is the tick, 1 the id and 2 the name that the
    // search looks at. Persons have seven columns, regions and segments three.
    const QStringList titulos =
        kKinds[k].pessoa
            ? QStringList{QStringLiteral("..."),          QStringLiteral("Cód."),        QStringLiteral("Nome"),
                          QStringLiteral("Fantasia"),     QStringLiteral("Tipo Pessoa"), QStringLiteral("Tipo DOC"),
                          QStringLiteral("Classificação")}
            : QStringList{QStringLiteral("..."), QStringLiteral("Cód."),
                          t == trRegiao ? QStringLiteral("Região") : QStringLiteral("Segmento")};
    grdEntradas[k] = NovaGrade(pagina, titulos);
    grdEntradas[k]->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdEntradas[k]->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    v->addWidget(grdEntradas[k], 1);
    pcPaginas->addTab(pagina, QString::fromUtf8(kKinds[k].pagina));
}

void TdfmLista_ListaRegra::ligaPagina(TTipoRegra t)
{
    const int k = t;
    connect(grdEntradas[k], &QTableWidget::itemChanged, this, [this, t](QTableWidgetItem *item) {
        // Only the tick column matters. The colours that pinta sets on the other cells also raise
        // this signal, and the column test drops them.
        if (fCarregando || item->column() != 0)
            return;
        pinta(t, item->row());
        conta(t);
    });
    connect(chkTodos[k], &QCheckBox::toggled, this, [this, t](bool on) {
        if (fCarregando)
            return;
        // Without the flag each tick would run the handler above and recount the whole grid: 500
        // rows would mean 500 counts of 500 rows. The rows are painted here instead, and the
        // counter is set once at the end.
        fCarregando = true;
        for (int l = 0; l < grdEntradas[t]->rowCount(); ++l)
        {
            grdEntradas[t]->item(l, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            pinta(t, l);
        }
        fCarregando = false;
        lblContador[t]->setText(QString::number(on ? grdEntradas[t]->rowCount() : 0));
    });
    connect(edBusca[k], &QLineEdit::textChanged, this, [this, t](const QString &texto) {
        // Goes to the first row whose name begins with the text, in upper or lower case: "jo"
        // finds "João" but not "Maria José". With no match the current row stays.
        const QString inicio = texto.trimmed();
        for (int l = 0; l < grdEntradas[t]->rowCount(); ++l)
            if (grdEntradas[t]->item(l, 2)->text().startsWith(inicio, Qt::CaseInsensitive))
            {
                grdEntradas[t]->setCurrentCell(l, 2);
                return;
            }
    });
}

void TdfmLista_ListaRegra::Carrega(int lista)
{
    idLista = lista;
    TAguarde aguarde(this, QStringLiteral("Aguarde...Verificando seleção"));
    fCarregando = true;
    try
    {
        const TDBResult h = CabecalhoLista(lista);
        const std::pair<QLabel *, const char *> campos[] = {{lblEmpresa, "empresa"},
                                                            {lblLista, "lis_nome_lista"},
                                                            {lblTipo, "tipo"},
                                                            {lblInicio, "inicio"},
                                                            {lblFim, "fim"}};
        // A list that is not found clears the labels, so the header of the list loaded before does
        // not remain.
        for (const auto &[rotulo, coluna] : campos)
            rotulo->setText(h.isEmpty() ? QString() : h.text(0, QLatin1String(coluna)));
        for (int k = trCliente; k <= trVendedor; ++k)
        {
            const auto t = static_cast<TTipoRegra>(k);
            const QSet<int> regras = Regras(lista, t);
            const TDBResult r = EntradasRegra(t);
            QTableWidget *g = grdEntradas[k];
            // Going through zero deletes the items of the previous load, so none of its ticks or
            // colours is left.
            g->setRowCount(0);
            g->setRowCount(r.rows.size());
            for (int l = 0; l < r.rows.size(); ++l)
            {
                auto *marca = new QTableWidgetItem;
                marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                marca->setCheckState(regras.contains(r.value(l, QStringLiteral("id")).toInt()) ? Qt::Checked
                                                                                               : Qt::Unchecked);
                g->setItem(l, 0, marca);
                // The query's columns are shifted by one to leave column 0 to the tick, so the
                // query must return the id first and the name second, in the order of the titles.
                for (int c = 0; c < r.rows[l].size(); ++c)
                    g->setItem(l, c + 1, new QTableWidgetItem(r.rows[l][c].toString()));
                // The handler that paints is silenced during the load, so the row is painted here.
                pinta(t, l);
            }
            conta(t);
            // Ticked when all the rows are: 12 of 12 sets it, 11 of 12 does not, and an empty grid
            // leaves it off.
            chkTodos[k]->setChecked(g->rowCount() > 0 && lblContador[k]->text().toInt() == g->rowCount());
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    // Placed after the catch so that a failed load also turns the handlers on again.
    fCarregando = false;
    pcPaginas->setCurrentIndex(0);
}

TMarcasRegra TdfmLista_ListaRegra::marcas() const
{
    TMarcasRegra m;
    for (int k = trCliente; k <= trVendedor; ++k)
        for (int l = 0; l < grdEntradas[k]->rowCount(); ++l)
        {
            const int id = grdEntradas[k]->item(l, 1)->text().toInt();
            // Every id shown is listed and the ticked ones are repeated in `marcadas`. The save
            // needs both, to tell an entry that was unticked from one that was not on the grid.
            m.entradas[k] << id;
            if (grdEntradas[k]->item(l, 0)->checkState() == Qt::Checked)
                m.marcadas[k].insert(id);
        }
    return m;
}

// Ticks by id and not by row. The change goes through the item's signal, so the colour and the
// counter follow by themselves; an id not on the grid changes nothing.
void TdfmLista_ListaRegra::marca(TTipoRegra t, int id, bool marcada)
{
    for (int l = 0; l < grdEntradas[t]->rowCount(); ++l)
        if (grdEntradas[t]->item(l, 1)->text().toInt() == id)
            grdEntradas[t]->item(l, 0)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

void TdfmLista_ListaRegra::conta(TTipoRegra t)
{
    int n = 0;
    for (int l = 0; l < grdEntradas[t]->rowCount(); ++l)
        n += grdEntradas[t]->item(l, 0)->checkState() == Qt::Checked;
    lblContador[t]->setText(QString::number(n));
}

void TdfmLista_ListaRegra::pinta(TTipoRegra t, int linha)
{
    const bool marcada = grdEntradas[t]->item(linha, 0)->checkState() == Qt::Checked;
    // A cell may have no item, hence the test. The empty brushes bring back the grid's default
    // colours when a row is unticked.
    for (int c = 0; c < grdEntradas[t]->columnCount(); ++c)
        if (QTableWidgetItem *i = grdEntradas[t]->item(linha, c))
        {
            i->setBackground(marcada ? QBrush(QColor(202, 223, 247)) : QBrush());
            i->setForeground(marcada ? QBrush(Qt::black) : QBrush());
        }
}

bool TdfmLista_ListaRegra::btnSalvarClick()
{
    if (Mensagem(QStringLiteral("Confirma salvar as alterações ?"), MsgQuestion) != mrYes)
        return false;
    try
    {
        // Held in an optional so that emplace closes the first notice before opening the second.
        // Its life ends with the try block, so no wait notice is left up behind the messages
        // below.
        std::optional<TAguarde> aguarde(std::in_place, this, QStringLiteral("Verificando seleção..."));
        const auto marcadas = marcas();
        aguarde.emplace(this, QStringLiteral("Aguarde...Salvando registros"));
        // The company given to new rules is the one DM holds at the moment of saving; it is not
        // read from the list.
        GravaRegras(idLista, DM->getEmpresa(), marcadas);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
    Mensagem(QStringLiteral("Salvo com sucesso."), MsgInformation);
    return true;
}

void TdfmLista_ListaRegra::keyPressEvent(QKeyEvent *e)
{
    // A plain QWidget does not close on Escape as a dialog does, so it is done here. Other keys go
    // on to the base class.
    if (e->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
