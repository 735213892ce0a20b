// uFinanceiroUi: shared pieces of the finance windows.
#include "finance/uFinanceiroUi.h"
#include "core/catalogues/uParametros.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"
#include "core/uFiltroGrade.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/uMensagem.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "core/catalogues/uConstantes.h"
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "finance/uBoletoBancario.h"
#include "finance/unDmFinanceiro.h"
#include "people/unRelatoriosPessoa.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QPushButton>
#include <QLocale>
#include <QTableView>
#include <QTableWidget>

// Turns money, dates and result rows into display text, and builds the grids, footers, search
// bars, pickers and windows the finance screens share. Amounts stay as Currency while they are
// summed or stored in cells, and become text through the Moeda overloads when shown. The pickers
// go through TdfmPesquisar or a helper built on it and write the chosen id and name into the
// caller's variables, where an id of 0 stands for nothing chosen. Queries opened by AbreConsulta
// and writes run by ExecutaFinanceiro turn a failure into a message and a false result. The
// functions keep no state of their own, so windows hold the ids and widget pointers handed out
// here.
QString TextoDado(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Without this case QVariant would write the date in ISO form: 5 March 2024 must read
    // 05/03/2024, not 2024-03-05.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// The locale is fixed to Brazil, so the text is the same on every machine: 1234.5 gives
// "1.234,50".
QString Moeda(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

QString Moeda(Currency valor)
{
    return TextoValor(valor);
}

QString Moeda(const TDBResult &r, int linha, const QString &coluna)
{
    return Moeda(r.currency(linha, coluna));
}

// Packs the amount as its raw integer, so the round trip through ValorDoDado is exact. The number
// in the cell is in raw units, so it must be read back with ValorDoDado and not as a plain amount.
QVariant DadoValor(Currency valor)
{
    return QVariant(qlonglong(valor.raw()));
}

// A cell with no data, or with data that is not a number, converts to 0 and so reads as a zero
// amount.
Currency ValorDoDado(const QVariant &dado)
{
    return Currency::fromRaw(dado.toLongLong());
}

// A null field counts as zero, so a footer can add up rows that have no value yet.
Currency ValorDoConjunto(const QVariant &campo)
{
    return campo.isNull() ? Currency() : Currency::fromDouble(campo.toDouble());
}

// The text handed on has a point as decimal separator whatever the locale, since QString::number
// ignores it: a box with two decimals showing 10,5 gives "10.50".
Currency ValorCampo(const QDoubleSpinBox *campo)
{
    // The box keeps its value rounded to its decimals: written with them, the double gives back the digits shown.
    return Currency::fromText(QString::number(campo->value(), 'f', campo->decimals()).toStdString());
}

// The box rounds to its own decimals and clamps to its range, so set both before calling this;
// otherwise ValorCampo reads back a different amount from the one given.
void MostraValor(QDoubleSpinBox *campo, Currency valor)
{
    campo->setValue(valor.toDouble());
}

// Builds a read-only grid over the query, selected by whole single rows. A view does not own its
// model, so the model is made a child of `parent`. The object name matters beyond look-ups:
// RodapeGrade derives the footer's name from it.
QTableView *GradeFinanceiro(QWidget *parent, TDBQuery *query, const QVector<TGridColumn> &colunas, const QString &nome)
{
    auto *modelo = new TDatasetModel(query, parent);
    modelo->setColumns(colunas);
    auto *grade = new QTableView(parent);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    // Each reset of the model fits the columns to the new contents, which also replaces any widths
    // the user had dragged.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, &QTableView::resizeColumnsToContents);
    QFont f = grade->font();
    f.setBold(true);
    grade->setFont(f);
    return grade;
}

// Fills the table from a result, with each pair giving a field name and its heading. Sorting must
// be off on the table while this runs, because a sorted table moves a row as soon as its sort cell
// is set and later cells would land in the wrong row.
void PreencheTabela(QTableWidget *tabela, const TDBResult &r, const QVector<QPair<QString, QString>> &colunas)
{
    // clear() drops the old items and headings but keeps the table's size, so both counts are set
    // again afterwards.
    tabela->clear();
    tabela->setColumnCount(colunas.size());
    tabela->setRowCount(r.rows.size());
    QStringList titulos;
    for (const auto &c : colunas)
        titulos << c.second;
    tabela->setHorizontalHeaderLabels(titulos);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < r.rows.size(); ++i)
        for (int c = 0; c < colunas.size(); ++c)
        {
            const QVariant v = r.value(i, colunas[c].first);
            // Only fields that arrive as doubles are shown as money and aligned right; an integer
            // such as an id stays plain text on the left.
            const bool numero = v.typeId() == QMetaType::Double;
            QString texto = numero ? Moeda(r, i, colunas[c].first) : v.toString();
            if (v.typeId() == QMetaType::QDate)
                texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            auto *item = new QTableWidgetItem(texto);
            if (numero)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabela->setItem(i, c, item);
        }
    tabela->resizeColumnsToContents();
}

// Creates the buttons and hands them back through the references. A null `limpar` leaves out the
// clear button. Only closing is connected here: the caller connects the search and clear buttons,
// and F10 and ESC work only if its key handler calls TeclaPesquisa, which does not cover F6.
QHBoxLayout *BarraPesquisa(QWidget *janela, QPushButton *&buscar, QPushButton **limpar, QPushButton *&fechar)
{
    auto *b = new QHBoxLayout;
    buscar = new QPushButton(QStringLiteral("&Buscar (F10)"), janela);
    b->addWidget(buscar);
    if (limpar)
    {
        *limpar = new QPushButton(QStringLiteral("&Limpar (F6)"), janela);
        b->addWidget(*limpar);
    }
    b->addStretch();
    fechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), janela);
    b->addWidget(fechar);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QWidget::close);
    return b;
}

// Returns true when the key was used, so that the caller passes only the other keys on to its base
// class. The keys go through click(), so a disabled button ignores them, though the key still
// counts as used.
bool TeclaPesquisa(QKeyEvent *e, QPushButton *buscar, QPushButton *fechar)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    if (e->key() == Qt::Key_F10)
        buscar->click();
    else if (e->key() == Qt::Key_Escape)
        fechar->click();
    else
        return false;
    return true;
}

// An empty `acao` gives a disabled button, which keeps its place in the bar. The window is the
// connection's context, so the action is no longer called once the window is gone.
QPushButton *BotaoGrade(QWidget *janela, QHBoxLayout *barra, const QString &dica, const QString &texto,
                        const std::function<void()> &acao)
{
    auto *p = new QPushButton(texto, janela);
    p->setToolTip(dica);
    p->setEnabled(static_cast<bool>(acao));
    if (acao)
        QObject::connect(p, &QPushButton::clicked, janela, [acao] {
            acao();
            // Handles the events queued during the action, such as repaints, before the click
            // returns.
            QCoreApplication::processEvents();
        });
    barra->addWidget(p);
    return p;
}

void ExportaGrade(QWidget *janela, QTableView *grade)
{
    Exportar_Excell_CXGrid(grade, grade, janela, true, true);
}

// Does nothing while DmRelatorios is null. The optional functions are called at the moment of
// printing, so they reflect what the window shows then; without them the rows are expanded, the
// font is the normal one and the page is landscape.
void ImprimeGrade(QWidget *janela, QTableView *grade, const TImpressaoGrade &impressao)
{
    if (DmRelatorios)
        DmRelatorios->Prepara_Impressao_CXGrid(
            impressao.titulo, impressao.cabecalho, impressao.arquivo,
            impressao.personalizado + (impressao.complemento ? impressao.complemento() : QString()), grade, grade,
            janela, impressao.expandeLinhas ? impressao.expandeLinhas() : true, QString(),
            impressao.fonteMaior ? impressao.fonteMaior() : false, impressao.paisagem ? impressao.paisagem() : true);
}

QHBoxLayout *BotoesGrade(QWidget *janela, QTableView *grade, const TImpressaoGrade &impressao)
{
    auto *b = new QHBoxLayout;
    // The caller's hints replace the defaults only as a full set of four, since they are read by
    // fixed position: export, save layout, default layout, print. The print hint stays at index 3
    // even when the layout buttons are left out.
    const QStringList dicas =
        impressao.dicas.size() == 4
            ? impressao.dicas
            : QStringList{QStringLiteral("Exportar para excel"), QStringLiteral("Salvar configuração da tabela(grid)"),
                          QStringLiteral("Voltar configuração padrão da tabela(grid)"), QStringLiteral("Impressão")};
    BotaoGrade(janela, b, dicas[0], QStringLiteral("Excel"), [=] { ExportaGrade(janela, grade); });
    if (impressao.layout)
    {
        // The user id is read on each click, not when the bar is built.
        BotaoGrade(janela, b, dicas[1], QStringLiteral("Salvar layout"),
                   [=] { Salvar_Layout_CXGrid(DM->getUserID(), janela, grade); });
        BotaoGrade(janela, b, dicas[2], QStringLiteral("Layout padrão"),
                   [=] { Apagar_Layout_CXGrid(DM->getUserID(), janela, grade); });
    }
    BotaoGrade(janela, b, dicas[3], QStringLiteral("Imprimir"), [=] { ImprimeGrade(janela, grade, impressao); });
    b->addStretch();
    return b;
}

// Adds each sum over the rows the filter shows, or over all `linhas` rows when `filtro` is null.
// The row number given to `valor` is the one given to Visivel, so both must count rows alike. For
// values 10, 20 and 30 with the second row hidden, the sum is 40; with no rows it is zero.
QString TextoRodape(const TFiltroGrade *filtro, int linhas, const QVector<TSomaRodape> &somas)
{
    QStringList partes;
    for (const TSomaRodape &c : somas)
    {
        Currency soma;
        for (int r = 0; r < linhas; ++r)
            if (!filtro || filtro->Visivel(r))
                soma += c.valor(r);
        partes << QStringLiteral("%1: %2").arg(c.titulo, Moeda(soma));
    }
    return partes.join(QStringLiteral("    "));
}

namespace
{
QLabel *RotuloRodape(QWidget *pai, const QString &nome)
{
    auto *rodape = new QLabel(pai);
    rodape->setObjectName(nome);
    rodape->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return rodape;
}
} // namespace

// The grid must already be in `caixa`: otherwise indexOf gives -1 and the footer lands at position
// 0, above everything. The filter is assigned before `soma` is connected, so `soma` may use it.
// Nothing runs `soma` here, so the footer stays blank until the filter next emits Aplicado or the
// caller runs it.
QLabel *FiltroERodape(QTableWidget *grade, QBoxLayout *caixa, const QString &nome, TFiltroGrade *&filtro,
                      const std::function<void()> &soma)
{
    filtro = new TFiltroGrade(grade, caixa, false);
    QLabel *rodape = RotuloRodape(grade->parentWidget(), nome);
    caixa->insertWidget(caixa->indexOf(grade) + 1, rodape);
    QObject::connect(filtro, &TFiltroGrade::Aplicado, rodape, soma);
    return rodape;
}

// The grid must already have its object name and a TDatasetModel, as GradeFinanceiro gives it. The
// text is worked out once now and again at each model reset. The label is not put in a layout; the
// caller places it.
QLabel *RodapeGrade(QTableView *grade)
{
    auto *modelo = qobject_cast<TDatasetModel *>(grade->model());
    QLabel *rodape = RotuloRodape(grade->parentWidget(), grade->objectName() + QStringLiteral("Rodape"));
    const auto atualiza = [rodape, modelo] {
        TDBQuery *q = modelo->query();
        QVector<TSomaRodape> somas;
        for (const TGridColumn &c : modelo->columns())
            if (c.footerSum)
            {
                // The field is looked up at each refresh, since reopening the query may change its
                // columns. A column the query lacks adds zero instead of failing.
                const int campo = q ? q->fieldIndex(c.field) : -1;
                somas.append({c.caption, [q, campo](int r) {
                                  return campo < 0 ? Currency() : ValorDoConjunto(q->value(r, campo));
                              }});
            }
        // A closed query has no rows to read, so its sums show as zero.
        const bool aberta = q && q->active();
        rodape->setText(TextoRodape(nullptr, aberta ? q->recordCount() : 0, somas));
    };
    QObject::connect(modelo, &QAbstractItemModel::modelReset, rodape, atualiza);
    atualiza();
    return rodape;
}

// Reaches only the date editors that exist at the time of the call, so call it after the window's
// fields are built.
void FormataDatas(QWidget *janela)
{
    for (QDateEdit *d : janela->findChildren<QDateEdit *>())
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

namespace
{
// Runs a look-up preset; on OK hands the chosen row to `le`, which reads its columns by the query's names.
bool Escolhe(QWidget *parent, const std::function<void(TdfmPesquisar &)> &preset,
             const std::function<void(TDBQuery &)> &le)
{
    TdfmPesquisar p(parent);
    preset(p);
    // The preset is expected to run the dialog itself; one that never ran leaves the result at
    // Rejected and counts as cancelled.
    if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
        return false;
    // The dialog and its query end with this function, so `le` must copy out what it needs.
    le(*p.qrDados);
    return true;
}
} // namespace

// When nothing is chosen the three outputs keep their old values. The names read here must match
// the column headings of the preset's query, accents included.
bool EscolheCaixa(QWidget *parent, int &idCaixa, int &idConta, QString &texto)
{
    return Escolhe(
        parent, [](TdfmPesquisar &p) { p.Pesquisar_Caixa_Conta_Banco(QString()); },
        [&](TDBQuery &q) {
            idCaixa = q.fieldByName(QStringLiteral("CAIXA")).asInteger();
            idConta = q.fieldByName(QStringLiteral("CODIGO BANCO")).asInteger();
            texto = q.fieldByName(QStringLiteral("DESCRIÇÃO")).asString();
        });
}

// `busca` is the text the search starts from, and `idEmpresa` may be null when the caller has no
// use for the company. The outputs change only on a choice.
bool EscolheConta(QWidget *parent, int &idConta, QString &texto, int *idEmpresa, const QString &busca)
{
    return Escolhe(
        parent, [&busca](TdfmPesquisar &p) { p.Pesquisar_Conta_Banco(busca.trimmed()); },
        [&](TDBQuery &q) {
            idConta = q.fieldByName(QStringLiteral("Codigo")).asInteger();
            texto = q.fieldByName(QStringLiteral("Descrição")).asString();
            if (idEmpresa)
                *idEmpresa = q.fieldByName(QStringLiteral("Codigo da Empresa")).asInteger();
        });
}

bool EscolhePessoa(QWidget *parent, int &idPessoa, QString &nome)
{
    return Escolhe(
        parent, [](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); },
        [&](TDBQuery &q) {
            idPessoa = q.fieldByName(QStringLiteral("Código")).asInteger();
            nome = q.fieldByName(QStringLiteral("Razão Social")).asString();
        });
}

// Leaves the opening to the main window when there is one. Without it the registered window is
// opened on its own, and an instance still referenced is raised instead of creating a second.
// Returns null when the class is not registered or has no creator.
QWidget *AbreJanelaFinanceiro(const QString &classe)
{
    if (dfmPrincipal)
        return dfmPrincipal->abreJanela(classe);
    TJanelaRegistrada *j = JanelaRegistrada(classe);
    if (!j || !j->cria)
        return nullptr;
    if (QWidget *w = j->referencia.data())
    {
        w->raise();
        return w;
    }
    QWidget *w = j->cria(nullptr);
    j->referencia = w;
    w->show();
    return w;
}

// Creates a new window at each call and leaves the registry's reference alone, so
// AbreJanelaFinanceiro does not pick this one up. The window deletes itself on closing, so a
// caller that keeps the pointer should hold it in a QPointer.
QWidget *MostraNovaJanela(const QString &classe)
{
    TJanelaRegistrada *j = JanelaRegistrada(classe);
    if (!j || !j->cria)
        return nullptr;
    QWidget *w = j->cria(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (dfmPrincipal && j->filha)
    {
        QMdiSubWindow *sub = HospedaJanela(dfmPrincipal->mdi, w);
        // The window takes its preferred size but never more than the visible area: a hint of
        // 1200x900 in a 1000x700 area gives 1000x700.
        sub->resize(sub->sizeHint().boundedTo(dfmPrincipal->mdi->viewport()->size()));
        sub->show();
    }
    else
        w->show();
    return w;
}

// A database error carries its own text in message(); any other exception gives its what(), read
// as UTF-8.
void MostraFalha(const QString &lead, const std::exception &e)
{
    const auto *db = dynamic_cast<const EDatabaseError *>(&e);
    Mensagem(lead + (db ? db->message() : QString::fromUtf8(e.what())), MsgError);
}

// Tells two kinds of failure apart: a refusal returned by `escrita` is shown as information, an
// exception as an error. True means neither happened, so the caller should refresh or close only
// then.
bool ExecutaFinanceiro(const std::function<TRecusaFinanceiro()> &escrita)
{
    try
    {
        const TRecusaFinanceiro r = escrita();
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            return false;
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
        return false;
    }
    return true;
}

QLabel *TituloJanela(QWidget *janela, const QString &texto)
{
    auto *titulo = new QLabel(texto, janela);
    QFont ft = titulo->font();
    ft.setPointSize(ft.pointSize() + 4);
    ft.setBold(true);
    titulo->setFont(ft);
    return titulo;
}

// Cancelling the search clears the id and the field, so the same button also removes a person
// chosen earlier.
void EscolhePessoaCampo(QWidget *janela, QLineEdit *campo, int &id)
{
    id = 0;
    QString nome;
    if (!EscolhePessoa(janela, id, nome))
        id = 0;
    campo->setText(id ? nome : QString());
}

// `id` is captured by reference and written at each click, so it must live as long as the window,
// as one of its members does; a local variable would not do.
void LigaEscolhaPessoa(QWidget *janela, QPushButton *botao, QLineEdit *campo, int &id)
{
    QObject::connect(botao, &QPushButton::clicked, janela,
                     [janela, campo, &id] { EscolhePessoaCampo(janela, campo, id); });
}

// Cancelling clears the field here too. The code comes back as text, and one that is not a number
// converts to 0 and also leaves the field empty.
void EscolheEmpresaCampo(QWidget *janela, QLineEdit *campo, int &id)
{
    id = 0;
    QString codigo, nome;
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, codigo, nome, janela))
        id = codigo.toInt();
    campo->setText(id ? nome : QString());
}

// `depois` runs after each click, even a cancelled one, so it must cope with an id of 0. As in
// LigaEscolhaPessoa, `id` must outlive the connection.
void LigaEscolhaEmpresa(QWidget *janela, QPushButton *botao, QLineEdit *campo, int &id,
                        const std::function<void()> &depois)
{
    QObject::connect(botao, &QPushButton::clicked, janela, [janela, campo, &id, depois] {
        EscolheEmpresaCampo(janela, campo, id);
        if (depois)
            depois();
    });
}

// Reads the first row only; with no default company it returns false and leaves both outputs as
// they were.
bool EmpresaPadraoUsuario(int &id, QString &nome)
{
    const TDBResult e = EmpresaPadraoDoUsuario();
    if (e.isEmpty())
        return false;
    id = e.integer(0, QStringLiteral("id"));
    nome = e.text(0, QStringLiteral("emp_nome"));
    return true;
}

// Builds a combo box whose entries are ticked instead of selected. Each entry keeps its id under
// Qt::UserRole, where MarcadosLista reads it, and the combo box owns the model.
QComboBox *ListaMarcavel(QWidget *parent, const QVector<QPair<int, QString>> &itens)
{
    auto *c = new QComboBox(parent);
    auto *m = new QStandardItemModel(c);
    for (const auto &[id, texto] : itens)
    {
        auto *i = new QStandardItem(texto);
        i->setData(id, Qt::UserRole);
        i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        i->setData(Qt::Unchecked, Qt::CheckStateRole);
        m->appendRow(i);
    }
    c->setModel(m);
    // The box shows what is ticked ("Todos" for nothing), never an entry that filters nothing; choosing an entry
    // ticks or unticks it.
    const auto mostra = [c, m] {
        QStringList marcados;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->item(r)->checkState() == Qt::Checked)
                marcados << m->item(r)->text();
        c->setPlaceholderText(marcados.isEmpty() ? QStringLiteral("Todos") : marcados.join(QStringLiteral(", ")));
        c->setToolTip(c->placeholderText());
        // The placeholder shows only while no entry is current, so the index goes back to -1 after
        // each change.
        c->setCurrentIndex(-1);
    };
    // activated comes only from the user's choice, so the return to index -1 does not tick
    // anything again.
    QObject::connect(c, &QComboBox::activated, c, [m, mostra](int i) {
        if (QStandardItem *item = m->item(i))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        mostra();
    });
    // Covers ticks set by code, such as a window clearing its filters. `mostra` changes no item,
    // so it does not set itself off again.
    QObject::connect(m, &QStandardItemModel::itemChanged, c, mostra);
    mostra();
    return c;
}

QVector<int> MarcadosLista(QComboBox *lista)
{
    QVector<int> ids;
    const auto *m = qobject_cast<QStandardItemModel *>(lista->model());
    for (int r = 0; m && r < m->rowCount(); ++r)
        if (m->item(r)->checkState() == Qt::Checked)
            ids << m->item(r)->data(Qt::UserRole).toInt();
    return ids;
}

// An empty `ids` lets every payment type through. The pairs have the shape ListaMarcavel takes,
// with the id repeated in the text, as in "3 - " followed by the description.
QVector<QPair<int, QString>> ItensTipoPagamento(const QVector<int> &ids)
{
    QVector<QPair<int, QString>> l;
    const TDBResult r = TiposDePagamento();
    for (int i = 0; i < r.rows.size(); ++i)
        if (const int id = r.integer(i, QStringLiteral("id")); ids.isEmpty() || ids.contains(id))
            l.append(
                {id, QString::number(id) + QStringLiteral(" - ") + r.text(i, QStringLiteral("tip_pag_descricao"))});
    return l;
}

// The date starts at today with its box unticked, and it stays editable either way; DataMarcada is
// what makes the tick count. Ticking by code moves the focus as well.
QDateEdit *DataMarcavel(QWidget *parent, QCheckBox *&marca, QHBoxLayout *linha)
{
    marca = new QCheckBox(parent);
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setCalendarPopup(true);
    // Ticking the box moves the focus into its date.
    QObject::connect(marca, &QCheckBox::toggled, d, [d](bool on) {
        if (on)
            d->setFocus();
    });
    linha->addWidget(marca);
    linha->addWidget(d);
    return d;
}

// Takes two cells of the grid, the label in `coluna` and the dates in the next one, so a second
// range on the same row must start at least two columns further on.
void FaixaDatas(QWidget *janela, QGridLayout *g, int linha, int coluna, const QString &rotulo, QCheckBox *&m1,
                QDateEdit *&d1, QCheckBox *&m2, QDateEdit *&d2)
{
    auto *h = new QHBoxLayout;
    d1 = DataMarcavel(janela, m1, h);
    h->addWidget(new QLabel(QStringLiteral("à"), janela));
    d2 = DataMarcavel(janela, m2, h);
    h->addStretch();
    g->addWidget(new QLabel(rotulo, janela), linha, coluna);
    g->addLayout(h, linha, coluna + 1);
}

bool AbreConsulta(TDBQuery *query, const QString &sql, const TDBParams &params, const QString &lead)
{
    // The query is closed before its SQL changes, and the parameters follow the SQL that names
    // them.
    query->close();
    query->setSQL(sql);
    for (const TDBParam &p : params)
        query->setParam(p.name, p.value);
    try
    {
        query->open();
        return true;
    }
    catch (const std::exception &e)
    {
        MostraFalha(lead, e);
        return false;
    }
}

// An unticked box gives a null QDate, meaning no limit on that side, so test it with isValid()
// before using it in a filter.
QDate DataMarcada(const QCheckBox *marca, const QDateEdit *data)
{
    return marca->isChecked() ? data->date() : QDate();
}

// The id goes in as item data, to be read with currentData(). Old entries are dropped first, so a
// company with no open cash register leaves the list empty.
void CarregaCaixasAbertas(QComboBox *combo, int idEmpresa)
{
    combo->clear();
    const TDBResult r = CaixasAbertasDaEmpresa(idEmpresa);
    for (int i = 0; i < r.rows.size(); ++i)
        combo->addItem(r.text(i, QStringLiteral("descricao")), r.integer(i, QStringLiteral("id")));
}

// Variant without labels that returns the row for the caller to place.
QHBoxLayout *FaixaDatas(QWidget *parent, QCheckBox *&marcaIni, QDateEdit *&dataIni, QCheckBox *&marcaFim,
                        QDateEdit *&dataFim)
{
    auto *linha = new QHBoxLayout;
    dataIni = DataMarcavel(parent, marcaIni, linha);
    dataFim = DataMarcavel(parent, marcaFim, linha);
    linha->addStretch();
    return linha;
}

// The field is read-only, so its text changes only through code such as the picker behind the
// button, which keeps it in step with the id. It fills columns 0 to 2 of the row.
void CampoBusca(QWidget *janela, QGridLayout *grade, int linha, const QString &rotulo, QLineEdit *&campo,
                QPushButton *&botao)
{
    campo = new QLineEdit(janela);
    campo->setReadOnly(true);
    botao = new QPushButton(QStringLiteral("..."), janela);
    grade->addWidget(new QLabel(rotulo, janela), linha, 0);
    grade->addWidget(campo, linha, 1);
    grade->addWidget(botao, linha, 2);
}

// An id of zero or less means there is no receipt to print and counts as success, so callers need
// not test for it. The two reports take the same id under different parameter names, so number and
// name must change together.
bool ImprimeRecibo(int idRecibo)
{
    if (idRecibo <= 0)
        return true;
    if (ParametroBool(PAR_FINANCEIRO_QUITACAO_IMPRESSAO_DE_RECIBO_EM_FORMATO_DE_TICKET, 0))
        return MostraRelatorioPessoa(42, {{QStringLiteral("pID_DOC"), idRecibo}});
    return MostraRelatorioPessoa(61, {{QStringLiteral("id_recibo"), idRecibo}});
}

// The notice lasts until the function returns, so it covers both the generation and any failure
// message. The drawing step is passed as a function for GerarBoletosReceber to call, and an
// exception it lets through ends in the same message and a false result.
bool ImprimeBoletos(QWidget *janela, int documento, int idReceber)
{
    TAguarde aguarde(janela, QStringLiteral("Aguarde... Gerando Boleto Bancário..."));
    try
    {
        GerarBoletosReceber(documento, idReceber,
                            [=] { Boleto_Bancario(documento, idReceber, false, false, true, false); });
        return true;
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falha ao gerar os dados do boleto bancário ! Motivo... "), e);
        return false;
    }
}
