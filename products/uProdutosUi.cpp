// uProdutosUi: shared pieces of the stock windows.
#include "products/uProdutosUi.h"

#include "core/uEditNumero.h"

#include "core/data/DBQuery.h"
#include "core/uGridUtils.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/uFiltroGrade.h"
#include "core/unPesquisar.h"
#include "products/unDmProduto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

// Supplies the building blocks of the stock windows: grids that are filled, sorted, filtered and
// summed, Brazilian number texts and their reading back, look-up buttons and Enter key handling.
// Grid cells hold text, so the sums are read back from the cells through Numero, which has to
// understand what TextoNumero writes. Both PreencheGrade overloads empty the grid first, which
// also removes a sum row, so LinhaDeSomas has to be called again after a refill. somaVisiveis
// finds the sum row by a mark on the last row, and runs again when the filter row reports a new
// pass.
QTableWidget *NovaGrade(QWidget *pai, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    // Every column as wide as its caption and contents; the description (the second column) takes what is left.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 1 exists only from two columns up, so a grid with a single caption skips the
    // stretch.
    if (titulos.size() > 1)
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setAlternatingRowColors(true);
    return g;
}

QString TextoNumero(double v, int casas)
{
    // With 4 decimals, 1234.5 becomes "1.234,5000".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

double Numero(const QString &texto)
{
    // As every number input of the program reads it: "1.500" is fifteen hundred, never one and a half.
    QString t = texto.trimmed();
    // The dots go out before the comma becomes a dot; the other order would delete the decimal
    // point too. "1.234,5" becomes "1234,5" and then "1234.5".
    t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

Currency ValorMoeda(const QString &texto)
{
    QString t = texto.trimmed();
    t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // A text that can't be read gives zero, so the caller can't tell "abc" from "0" by the result.
    return Currency::tryFromText(t.toStdString()).value_or(Currency());
}

QString TextoMoeda(Currency v, int casas)
{
    return TextoValor(v, casas);
}

Currency ValorMoeda(const TEditNumero *e)
{
    return ValorMoeda(e->cleanText());
}

void MostraMoeda(TEditNumero *e, Currency v, int casas)
{
    // The decimals go first, so the value enters an editor that already has its final number of
    // places.
    e->setDecimals(casas);
    e->setValue(v.toDouble());
}

void AdicionaLinha(QTableWidget *g, const QStringList &textos)
{
    const int linha = g->rowCount();
    g->insertRow(linha);
    // Stops at the shorter of the two lengths. Five texts in a three-column grid lose the last
    // two; two texts leave the third cell without an item, so code that reads cells has to test
    // for null.
    for (int c = 0; c < textos.size() && c < g->columnCount(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(textos[c]));
}

namespace
{
// Marks the first cell of a sum row.
constexpr int kLinhaSomas = Qt::UserRole + 7;

void somaVisiveis(QTableWidget *g)
{
    const int ultima = g->rowCount() - 1;
    const QTableWidgetItem *marca = ultima >= 0 ? g->item(ultima, 0) : nullptr;
    // An empty grid gives ultima = -1 and no mark, and a grid without a sum row has no mark
    // either; both are left untouched.
    if (!marca || !marca->data(kLinhaSomas).toBool())
        return;
    // A filter pass may have hidden the sum row along with the others, so it is brought back.
    g->setRowHidden(ultima, false);
    for (const QVariant &v : g->property("colunasSomas").toList())
    {
        const QPoint coluna = v.toPoint(); // the column and its decimals
        const int c = coluna.x(), casas = coluna.y();
        double soma = 0;
        // The loop ends before the sum row, or the old total would be added to the new one. It
        // adds the texts shown, so a value shown as "1,2346" counts as 1.2346 whatever digits were
        // rounded away, and a text that isn't a number counts as zero.
        for (int l = 0; l < ultima; ++l)
            if (!g->isRowHidden(l) && g->item(l, c))
                soma += Numero(g->item(l, c)->text());
        if (QTableWidgetItem *i = g->item(ultima, c))
            i->setText(TextoNumero(soma, casas));
    }
}
} // namespace

TFiltroGrade *FiltroLinhas(QTableWidget *g, QBoxLayout *caixa)
{
    auto *f = new TFiltroGrade(g, caixa, false);
    // The grid is the context object, so the connection ends with it. Until LinhaDeSomas has run,
    // somaVisiveis returns at once.
    QObject::connect(f, &TFiltroGrade::Aplicado, g, [g] { somaVisiveis(g); });
    return f;
}

void LinhaDeSomas(QTableWidget *g, const QVector<TSomaColuna> &colunas)
{
    QVariantList lista;
    // The columns are kept on the grid itself, so a later filter pass can sum again without the
    // caller. Column 3 with 2 decimals is stored as the point (3, 2).
    for (const TSomaColuna &c : colunas)
        lista << QPoint(c.coluna, c.casas);
    g->setProperty("colunasSomas", lista);
    QStringList vazios;
    // One empty text per column makes AdicionaLinha create an item in every cell; the mark, the
    // bold font and the totals below all need an item to write to.
    for (int c = 0; c < g->columnCount(); ++c)
        vazios << QString();
    AdicionaLinha(g, vazios);
    const int linha = g->rowCount() - 1;
    // The mark sits in column 0, so the grid needs at least one column.
    g->item(linha, 0)->setData(kLinhaSomas, true);
    for (int c = 0; c < g->columnCount(); ++c)
    {
        QFont f = g->item(linha, c)->font();
        f.setBold(true);
        g->item(linha, c)->setFont(f);
    }
    // With a filter row the new rows are chosen first; its pass sums them.
    if (auto *f = g->findChild<TFiltroGrade *>(QString(), Qt::FindDirectChildrenOnly))
        f->Aplica();
    else
        somaVisiveis(g);
}

QString TextoPercentual(double v)
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2) + QStringLiteral(" %");
}

Currency ValorPercentual(const QString &texto)
{
    QString t = texto.trimmed();
    // "12,50 %" loses its sign and leaves "12,50 " with a blank at the end, which the trim in
    // ValorMoeda removes.
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return ValorMoeda(t);
}

namespace
{
// A yes/no column reads as the register grids show it, never "true"/"false".
QString TextoDaCelula(const QVariant &v)
{
    // The type is tested, not the text, so a number 1 or 0 stays a number. A null of type bool
    // reads as "Não".
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    return v.toString();
}
} // namespace

void PreencheGrade(QTableWidget *g, const TDBResult &r, int casas)
{
    g->setRowCount(0);
    for (const auto &l : r.rows)
        AdicionaLinha(g, TextosLinha(l, casas));
}

TItemOrdenado::TItemOrdenado(const QString &texto, const QVariant &chave) : QTableWidgetItem(texto)
{
    // A null key is stored as an empty string, not as an invalid value. operator< can then tell an
    // empty value, which sorts first, from a cell that carries no key at all.
    setData(Qt::UserRole + 1, chave.isNull() ? QVariant(QString()) : chave);
}

bool TItemOrdenado::operator<(const QTableWidgetItem &outro) const
{
    const QVariant a = data(Qt::UserRole + 1), b = outro.data(Qt::UserRole + 1);
    // A cell made as a plain QTableWidgetItem has no key, so the pair falls back to Qt's own
    // comparison.
    if (!a.isValid() || !b.isValid())
        return QTableWidgetItem::operator<(outro);
    const QString ta = a.toString(), tb = b.toString();
    // When just one side is empty, that side is the smaller. Two empty keys go on to the text
    // comparison and come out equal.
    if (ta.isEmpty() != tb.isEmpty())
        return ta.isEmpty();
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    // Both sides have to read as numbers: 9 then comes before 10, where a text comparison would
    // put "10" first. A number against a word is compared as text, without regard to case.
    if (na && nb)
        return x < y;
    return QString::localeAwareCompare(ta.toUpper(), tb.toUpper()) < 0;
}

void OrdenaPeloTitulo(QTableWidget *g)
{
    QHeaderView *h = g->horizontalHeader();
    h->setSectionsClickable(true);
    // The header flips its own indicator before telling of the click, so the last order is kept here; a hidden
    // indicator (a new result) starts again from ascending.
    QObject::connect(h, &QHeaderView::sectionClicked, g, [g, h](int coluna) {
        // The column is stored plus one, because a property not yet set reads as 0 and would
        // otherwise look like column 0. Clicking column 2 stores 3 and sorts ascending; the second
        // click finds 3 and an ascending order, and sorts descending.
        const bool mesma = h->isSortIndicatorShown() && g->property("colunaOrdenada").toInt() == coluna + 1;
        const Qt::SortOrder ordem =
            mesma && g->property("ordemAscendente").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder;
        g->setProperty("colunaOrdenada", coluna + 1);
        g->setProperty("ordemAscendente", ordem == Qt::AscendingOrder);
        h->setSortIndicatorShown(true);
        h->setSortIndicator(coluna, ordem);
        g->sortItems(coluna, ordem);
    });
}

QStringList TextosLinha(const QVector<QVariant> &valores, int casas)
{
    QStringList textos;
    for (const QVariant &v : valores)
    {
        // Only values of type double get decimals, so whole numbers such as codes stay as they
        // are. A null double shows as zero, and a null date as an empty text.
        const auto tipo = v.metaType().id();
        if (tipo == QMetaType::Double)
            textos << TextoNumero(v.toDouble(), casas);
        else if (tipo == QMetaType::QDateTime)
            textos << v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        else if (tipo == QMetaType::QDate)
            textos << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else
            textos << TextoDaCelula(v);
    }
    return textos;
}

void SomenteDigitos(QLineEdit *e)
{
    // The pattern also accepts an empty field. The validator restricts typing, not setText, and
    // belongs to the field, so it is destroyed with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void CarregaFuncionarios(QComboBox *cb)
{
    cb->clear();
    // The empty item carries the id 0, which is how a reader of the item data recognises that no
    // employee is chosen.
    cb->addItem(QString(), 0);
    for (const TItemLista &f : ModuloProduto().Funcionarios())
        cb->addItem(f.descricao, f.id);
}

namespace
{
// Holds no state, so one object can watch all the fields of a window.
class TEnterComoTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
        {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit *>(o))
            {
                // The Tab is posted, not sent, so it is handled after the current Enter has
                // finished and the field's handler runs while the field still has the focus. The
                // event queue takes ownership of the new event.
                QCoreApplication::postEvent(o, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                return false; // the field's own Enter handler still runs
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

void EnterComoTab(QWidget *janela)
{
    auto *filtro = new TEnterComoTab(janela);
    // The fields are looked up at the time of the call, at any depth, so this has to run after the
    // window is built; fields added later are not covered.
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        e->installEventFilter(filtro);
}

void EnterComoTabNoDialogo(QWidget *dialogo)
{
    EnterComoTab(dialogo);
    for (QPushButton *b : dialogo->findChildren<QPushButton *>())
    {
        // Both flags have to go: an auto-default button in a QDialog can become the default again
        // when it takes the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

QLineEdit *CampoLeitura(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    return e;
}

QLabel *Negrito(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

bool Recusa(const QString &mensagem, QWidget *foco)
{
    Mensagem(mensagem, MsgInformation);
    if (foco)
        foco->setFocus();
    // The fixed false lets a check refuse and leave in one statement, as in "return Recusa(...)".
    return false;
}

QTableWidget *NovaGrade(QWidget *pai, const QVector<TColunaGrade> &colunas)
{
    QStringList titulos;
    // The captions are plain char texts, read as UTF-8 so that accented letters survive.
    for (const TColunaGrade &c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    return NovaGrade(pai, titulos);
}

void PreencheGrade(QTableWidget *g, const TDBResult &r, const QVector<TColunaGrade> &colunas)
{
    // Going through zero rows deletes the old items; the second call then creates all the rows at
    // once.
    g->setRowCount(0);
    g->setRowCount(r.rows.size());
    for (int l = 0; l < r.rows.size(); ++l)
        for (int c = 0; c < colunas.size(); ++c)
        {
            // The value is found by field name, so the query may return its fields in any order.
            // The grid column is the position in `colunas`, so this has to be the same list the
            // grid was built from.
            const QVariant v = r.value(l, QString::fromLatin1(colunas[c].campo));
            QString texto;
            // Decimals of zero or more force a number whatever the type: a whole 3 with 2 decimals
            // shows "3,00", and a null shows as zero. Dates and yes/no values therefore need -1.
            if (colunas[c].casas >= 0)
                texto = TextoNumero(v.toDouble(), colunas[c].casas);
            else if (v.metaType().id() == QMetaType::QDateTime)
                texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            else if (v.metaType().id() == QMetaType::QDate)
                texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                texto = TextoDaCelula(v);
            auto *item = new QTableWidgetItem(texto);
            if (colunas[c].casas >= 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(l, c, item);
        }
}

bool EscolhePesquisa(QWidget *pai, const std::function<void(TdfmPesquisar &)> &preset, const QString &colunaNome,
                     int &id, QString &nome)
{
    TdfmPesquisar p(pai);
    // Nothing else here runs the dialog, so `preset` has to both set it up and execute it. If it
    // returns without executing, the result is still "rejected" and the look-up counts as
    // cancelled. On false, `id` and `nome` are left unchanged.
    preset(p);
    if (p.result() != QDialog::Accepted)
        return false;
    id = p.CodigoSelecionado.toInt();
    nome = p.qrDados->fieldByName(colunaNome).asString();
    return true;
}

void LigaBusca(QPushButton *botao, const QString &colunaNome, const std::function<void(TdfmPesquisar &)> &preset,
               const std::function<void(int id, const QString &nome)> &define)
{
    // The functions are captured by copy, because the click comes long after LigaBusca has
    // returned.
    QObject::connect(botao, &QPushButton::clicked, botao, [botao, colunaNome, preset, define] {
        int id = 0;
        QString nome;
        if (!EscolhePesquisa(botao->window(), preset, colunaNome, id, nome))
            id = 0, nome.clear();
        define(id, nome);
    });
}

TOpcoesGrade::TOpcoesGrade(QWidget *pai, const QVector<QTableWidget *> &grades) : QWidget(pai), fGrades(grades)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    chkAltura = new QCheckBox(QStringLiteral("Espandir Altura das Linhas"), this);
    chkColunas = new QCheckBox(QStringLiteral("Expadir colunas das células"), this);
    chkZebrar = new QCheckBox(QStringLiteral("Zebrar dados da busca"), this);
    chkFonte = new QCheckBox(QStringLiteral("Imprimir com fonte Maior"), this);
    // Ticked before the signals are connected, so aplica doesn't run while the other boxes are
    // still being set up; the call at the end brings the grids into line once.
    chkZebrar->setChecked(true);
    for (QCheckBox *c : {chkAltura, chkColunas, chkZebrar, chkFonte})
    {
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, &TOpcoesGrade::aplica);
    }
    l->addStretch();
    aplica();
}

void TOpcoesGrade::aplica()
{
    for (QTableWidget *g : fGrades)
    {
        g->setAlternatingRowColors(chkZebrar->isChecked());
        // Wrapping is set before the rows are measured, so the heights found are those of the
        // wrapped texts.
        g->setWordWrap(chkAltura->isChecked());
        if (chkAltura->isChecked())
            g->resizeRowsToContents();
        // The mode goes to all the columns of the grid, so it replaces the stretched second column
        // that NovaGrade set.
        g->horizontalHeader()->setSectionResizeMode(chkColunas->isChecked() ? QHeaderView::Stretch
                                                                            : QHeaderView::ResizeToContents);
    }
}

QHBoxLayout *TOpcoesGrade::botoes(const std::function<QTableWidget *()> &grade, const TImpressaoGradeProduto &impressao)
{
    auto *b = new QHBoxLayout;
    // The buttons belong to the parent window, not to this strip of options, and the layout
    // returned has no parent: the caller has to add it to one of its own.
    auto *excel = new QPushButton(QStringLiteral("Excel"), parentWidget());
    excel->setObjectName(QStringLiteral("btnExcel"));
    excel->setToolTip(QStringLiteral("Exportar para excel"));
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), parentWidget());
    imprimir->setObjectName(QStringLiteral("btnImprimirGrade"));
    imprimir->setToolTip(QStringLiteral("Impressão"));
    b->addWidget(excel);
    b->addWidget(imprimir);
    b->addStretch();
    connect(excel, &QPushButton::clicked, this, [this, grade] {
        Exportar_Excell_CXGrid(grade(), grade(), parentWidget(), chkColunas->isChecked(), chkAltura->isChecked());
    });
    connect(imprimir, &QPushButton::clicked, this, [this, grade, impressao] {
        // Without DmRelatorios a click on print does nothing. The filter text is asked for at the
        // click, and a missing function gives an empty text, since calling an empty std::function
        // throws.
        if (DmRelatorios)
            DmRelatorios->Prepara_Impressao_CXGrid(impressao.titulo, impressao.cabecalho, impressao.arquivo,
                                                   impressao.texto ? impressao.texto() : QString(), grade(), grade(),
                                                   parentWidget(), chkAltura->isChecked(), QString(),
                                                   chkFonte->isChecked(), true);
    });
    return b;
}

void LinhaBusca(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &rotulo, QLineEdit *&campo,
                QPushButton *&botao)
{
    // The row takes three grid columns: starting at 3, the caption is in 3, the field in 4 and the
    // button in 5, so a neighbour starts at 6.
    g->addWidget(new QLabel(rotulo, pai), linha, coluna);
    campo = CampoLeitura(pai);
    botao = new QPushButton(QStringLiteral("..."), pai);
    botao->setFixedWidth(32);
    g->addWidget(campo, linha, coluna + 1);
    g->addWidget(botao, linha, coluna + 2);
}

void Foca(QWidget *campo)
{
    // Each tab page on the way up is brought to the front first: a hidden field takes no focus.
    for (QWidget *w = campo; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                abas->setCurrentWidget(w);
    campo->setFocus();
}
