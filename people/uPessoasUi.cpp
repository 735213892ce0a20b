// uPessoasUi: shared pieces of the people windows.
#include "people/uPessoasUi.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "people/unPessoaExportarMovimento.h"
#include "people/unRelatoriosPessoa.h"
#include "people/unResumoFinanceiroPessoa.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QFile>
#include <QHeaderView>

// Supplies the people windows with shared input behaviour, menu actions, grid footers and the
// block of fields for a natural person. Most functions connect to a widget's signals or events
// once and then work by themselves for as long as the widget lives. Empty values follow one
// convention: a blank first item in a combo, and the minimum date in a date editor. The functions
// that fill and read these widgets come in pairs that depend on it. The grid functions work on the
// TDatasetModel and the filter row behind a view.
void Maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        // setText() moves the cursor to the end, so its position is kept and put back; otherwise
        // typing in the middle of a word would jump. setText() does not emit textEdited, so the
        // handler does not call itself.
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}

// The initial text is shown exactly as passed in. Upper case applies to what the user types, since
// textEdited is not emitted for text set by code.
QLineEdit *EditMaiusculas(QFormLayout *form, QWidget *pai, const QString &rotulo, const QString &texto)
{
    auto *e = new QLineEdit(texto, pai);
    Maiusculas(e);
    form->addRow(rotulo, e);
    return e;
}

// Adds to what the combo already holds, so callers clear it and add their blank item first. The id
// goes into the item's data, where currentData() finds it.
void CarregaCombo(QComboBox *cb, const QVector<TItemPessoa> &itens)
{
    for (const TItemPessoa &i : itens)
        cb->addItem(i.descricao, i.id);
}

void CarregaCidades(QComboBox *cb)
{
    cb->clear();
    // The blank first item with id 0 stands for "no city"; SelecionaDado falls back to index 0 as
    // well.
    cb->addItem(QString(), 0);
    CarregaCombo(cb, TdmPessoaCompleto::Cidades());
    // Has to come before the completer() calls: a combo has a completer only once it is editable.
    cb->setEditable(true);
    // Enter would otherwise add the typed text to the list as an item without a city id.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Matches anywhere in the name, so "paulo" also offers "SÃO PAULO".
    cb->completer()->setFilterMode(Qt::MatchContains);
    cb->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

namespace
{
const QDate kSemData(1899, 12, 30); // the suite's "no date"

// A city's text as it is compared with what was typed: without accents, upper case, single spaces.
QString chaveCidade(const QString &t)
{
    // Form D splits an accented letter into the letter and its mark, and the loop drops the marks.
    // "São  Paulo" becomes "SAO PAULO".
    const QString decomposto = t.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.simplified().toUpper();
}
} // namespace

// Turns what stands in the city field into an id. Returns 0 for a blank field, the id for a city
// found, and nullopt when the text matches none or several. In that last case the user has been
// told and the field has the focus, so the caller only has to stop.
std::optional<int> CidadeEscolhida(QComboBox *cb)
{
    const QString digitado = cb->currentText().trimmed();
    const QString chave = chaveCidade(digitado);
    if (chave.isEmpty())
        return 0;
    // The item already selected wins if the text still matches it. Without this, a city picked
    // from the list could be reported as ambiguous whenever another item has the same name.
    const int atual = cb->currentIndex();
    if (atual >= 0 && chaveCidade(cb->itemText(atual)) == chave)
        return cb->itemData(atual).toInt();
    QList<int> iguais, comecam;
    for (int i = 0; i < cb->count(); ++i)
    {
        const QString item = chaveCidade(cb->itemText(i));
        if (item.isEmpty())
            continue;
        // The part before " - " counts as a full match too: "campinas" finds "CAMPINAS - SP"
        // outright, while "campi" only reaches it as a beginning.
        if (item == chave || item.section(QStringLiteral(" - "), 0, 0) == chave)
            iguais << i;
        else if (item.startsWith(chave))
            comecam << i;
    }
    // Beginnings count only when there is no full match, so a city whose name also starts a longer
    // one can still be entered.
    const QList<int> &achados = iguais.isEmpty() ? comecam : iguais;
    if (achados.size() == 1)
    {
        // Selecting the item also replaces the abbreviated text in the field with the full name
        // from the list.
        cb->setCurrentIndex(achados.first());
        return cb->itemData(achados.first()).toInt();
    }
    Mensagem(
        achados.isEmpty()
            ? QStringLiteral("Cidade \"%1\" não encontrada: escolha uma cidade da lista do campo Cidade.").arg(digitado)
            : QStringLiteral("Há mais de uma cidade \"%1\": escolha a cidade da lista do campo Cidade.").arg(digitado),
        MsgInformation);
    cb->setFocus();
    return std::nullopt;
}

// Makes a date editor that can look empty. QDateEdit has no null date, so the minimum date takes
// that role, and DataDoEditor and MostraData translate it.
QDateEdit *EditorData(QWidget *pai)
{
    auto *e = new QDateEdit(pai);
    e->setCalendarPopup(true);
    e->setDisplayFormat(FormatSettings().shortDateFormat);
    e->setMinimumDate(kSemData);
    // Qt shows this text instead of the date when the editor stands at its minimum. It has to be a
    // space, because an empty text switches the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(kSemData);
    return e;
}

QDate DataDoEditor(const QDateEdit *e)
{
    return e->date() == e->minimumDate() ? QDate() : e->date();
}

void MostraData(QDateEdit *e, const QDate &d)
{
    e->setDate(d.isValid() ? d : e->minimumDate());
}

// findData() gives -1 for a value that is not in the list; max() turns that into 0, the blank
// first item.
void SelecionaDado(QComboBox *cb, const QVariant &valor)
{
    cb->setCurrentIndex(std::max(0, cb->findData(valor)));
}

// Moves the highlight from the widget losing the focus to the one gaining it. Either may be null,
// when the focus enters or leaves the application, and widgets of other windows are left alone.
// `fora` may be empty; where it returns true, the widget keeps its own colours.
void RealcaTrocaFoco(QWidget *janela, QWidget *antes, QWidget *agora, const std::function<bool(QWidget *)> &fora)
{
    static const QColor kRealce(254, 181, 107);
    if (antes && janela->isAncestorOf(antes) && !(fora && fora(antes)))
    {
        // An empty palette removes the widget's own colours, so it takes those of its parent
        // again.
        antes->setPalette(QPalette());
        antes->setAutoFillBackground(false);
    }
    if (agora && janela->isAncestorOf(agora) && !(fora && fora(agora)))
    {
        QPalette p = agora->palette();
        // Text fields are painted with Base, while buttons and combos may use Button, so both are
        // set.
        p.setColor(QPalette::Base, kRealce);
        p.setColor(QPalette::Button, kRealce);
        agora->setPalette(p);
    }
}

void RealcaFoco(QWidget *janela, std::function<bool(QWidget *)> fora)
{
    // focusChanged reports every focus change in the application. With the window as the context
    // object, the connection ends when the window is destroyed, so the captured pointer is not
    // used after that.
    QObject::connect(qApp, &QApplication::focusChanged, janela,
                     [janela, fora](QWidget *antes, QWidget *agora) { RealcaTrocaFoco(janela, antes, agora, fora); });
}

namespace
{
class TComboLimpavel : public QObject
{
public:
    // The combo becomes the filter's parent and deletes it, so nobody else has to keep it.
    TComboLimpavel(QComboBox *cb, QWidget *proximo, std::function<bool()> antesDeLimpar)
        : QObject(cb), fCombo(cb), fProximo(proximo), fAntesDeLimpar(std::move(antesDeLimpar))
    {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Delete clears the whole choice, even in an editable combo, and the key goes no further;
        // a single character is removed with Backspace.
        if (tecla == Qt::Key_Delete)
        {
            // The callback can refuse, and then nothing is cleared. The key is still consumed, so
            // the text in the field does not change either.
            if (fAntesDeLimpar && !fAntesDeLimpar())
                return true;
            // Relies on the first item being the blank one. The text is cleared separately because
            // an editable combo may hold typed text that belongs to no item.
            fCombo->setCurrentIndex(0);
            if (fCombo->isEditable())
                fCombo->setEditText(QString());
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && fProximo)
        {
            fProximo->setFocus();
            // Enter moves the focus but is not consumed, so the combo or its line edit still
            // handles the key as usual.
            return false;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox *fCombo;
    QWidget *fProximo;
    std::function<bool()> fAntesDeLimpar;
};
} // namespace

void ComboLimpavel(QComboBox *cb, QWidget *proximo, std::function<bool()> antesDeLimpar)
{
    auto *filtro = new TComboLimpavel(cb, proximo, std::move(antesDeLimpar));
    cb->installEventFilter(filtro);
    // In an editable combo the keys go to the inner line edit, not to the combo. The combo must
    // therefore be made editable before this call, as CarregaCidades does.
    if (cb->lineEdit())
        cb->lineEdit()->installEventFilter(filtro);
}

// Does nothing, and shows no message, when there is no current person; the two actions below tell
// the user instead.
void AbreResumoFinanceiro(TDBQuery *pessoas)
{
    if (!pessoas->active() || pessoas->isEmpty())
        return;
    auto *w = new TdfmResumoFinanceiroPessoa;
    w->abre(pessoas->fieldByName(QStringLiteral("id")).asInteger());
    w->show();
}

void AbreExportarMovimento(TDBQuery *pessoas)
{
    // A query that was never opened and one that found nobody get different messages.
    if (!pessoas->active())
    {
        Mensagem(QStringLiteral("Nenhuma busca foi realizada."), MsgInformation);
        return;
    }
    if (pessoas->isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum registro selecionado"), MsgInformation);
        return;
    }
    // One export window is reused. The result of `new` is not stored here: the constructor is
    // expected to set dfmPessoaExportarMovimento, which is used right below.
    if (!dfmPessoaExportarMovimento)
        new TdfmPessoaExportarMovimento;
    dfmPessoaExportarMovimento->AbreForm(pessoas->fieldByName(QStringLiteral("id")).asInteger(),
                                         pessoas->fieldByName(QStringLiteral("pes_nome")).asString());
}

void GeraEtiqueta(TDBQuery *pessoas)
{
    if (!pessoas->active() || pessoas->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser alterado!"), MsgInformation);
        return;
    }
    constexpr int RELATORIO_CARTAO_PESSOA = 82;
    // Report 82 takes the person's id as a plain integer under the name ID_PESSOA.
    MostraRelatorioPessoa(RELATORIO_CARTAO_PESSOA,
                          {{QStringLiteral("ID_PESSOA"), pessoas->fieldByName(QStringLiteral("id")).asInteger()}});
}

// Gives the grid its right-click menu. The actions read the query's current row when they are
// chosen, so the query must live as long as the grid.
void MenuPessoas(QTableView *grade, TDBQuery *pessoas, bool etiqueta)
{
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, grade, [grade, pessoas, etiqueta](const QPoint &p) {
        QMenu menu(grade);
        menu.addAction(QStringLiteral("Resumo Financeiro por Pessoa"), grade,
                       [pessoas] { AbreResumoFinanceiro(pessoas); });
        menu.addAction(QStringLiteral("Exportar movimento"), grade, [pessoas] { AbreExportarMovimento(pessoas); });
        if (etiqueta)
            menu.addAction(QStringLiteral("Gerar Etiqueta"), grade, [pessoas] { GeraEtiqueta(pessoas); });
        // For a scrolling view the position is given relative to the viewport, not to the grid
        // with its headers, so the viewport has to convert it.
        menu.exec(grade->viewport()->mapToGlobal(p));
    });
}

// Creates the sum label under a grid and keeps it up to date. `filtro` may be null, and then all
// rows of the model are summed. The label is named after the grid, so the grid's object name must
// be set beforehand.
QLabel *RodapeSomas(QTableView *grade, TDatasetModel *modelo, TFiltroGrade *filtro)
{
    auto *rodape = new QLabel(grade->parentWidget());
    rodape->setObjectName(grade->objectName() + QStringLiteral("Rodape"));
    rodape->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto soma = [grade, modelo, filtro](int coluna) {
        if (!filtro)
            return modelo->footerSum(coluna);
        // With a filter row only the rows the view still shows are added: with 70 hidden and 40
        // shown the result is 40. The edit value is read rather than the displayed text, which is
        // formatted.
        double total = 0;
        for (int l = 0; l < modelo->rowCount(); ++l)
            if (!grade->isRowHidden(l))
                total += modelo->data(modelo->index(l, coluna), Qt::EditRole).toDouble();
        return total;
    };
    // Captures by value, since the signals call it long after this function has returned.
    const auto atualiza = [rodape, modelo, soma] {
        QStringList partes;
        const QVector<TGridColumn> &colunas = modelo->columns();
        // Only columns marked with footerSum take part, each as caption and sum, such as "Valor:
        // 110,00". Several are set side by side, and a column without a format of its own gets two
        // decimals.
        for (int i = 0; i < colunas.size(); ++i)
            if (colunas[i].footerSum)
                partes << colunas[i].caption + QStringLiteral(": ") +
                              TDatasetModel::formatValue(soma(i), colunas[i].displayFormat.isEmpty()
                                                                      ? QStringLiteral("#,##0.00")
                                                                      : colunas[i].displayFormat);
        rodape->setText(partes.join(QStringLiteral("    ")));
    };
    QObject::connect(modelo, &QAbstractItemModel::modelReset, rodape, atualiza);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, rodape, atualiza);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, rodape, atualiza);
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, rodape, atualiza);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, rodape, atualiza);
    // Hiding rows in the view does not change the model, so none of the signals above fires for a
    // filter; it needs its own.
    if (filtro)
        QObject::connect(filtro, &TFiltroGrade::Aplicado, rodape, atualiza);
    // The model may have been loaded before the label existed, so the first text is computed here.
    atualiza();
    return rodape;
}

// Creates the widgets without placing them in a layout. It has to run before the other methods,
// which use these pointers unchecked. The two lists from the database stay empty until
// carregaListas().
void TCamposFisica::cria(QWidget *pai)
{
    const auto texto = [pai](const char *nome) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        Maiusculas(e);
        return e;
    };
    edNacionalidade = texto("edNacionalidade");
    edNaturalidade = texto("edNaturalidade");
    edNomeMae = texto("edNomeMae");
    edNomePai = texto("edNomePai");
    edCNH = new QLineEdit(pai); // the licence keeps its letters as typed
    edCNH->setObjectName(QStringLiteral("edCNH"));
    edCNH->setMaxLength(20);
    dtNascimento = EditorData(pai);
    dtRelacionamento = EditorData(pai);
    dtCasamento = EditorData(pai);
    cbEstadoCivil = new QComboBox(pai);
    cbEstadoCivil->setObjectName(QStringLiteral("cbEstadoCivil"));
    cbProfissao = new QComboBox(pai);
    cbProfissao->setObjectName(QStringLiteral("cbProfissao"));
    cbSexo = new QComboBox(pai);
    cbSexo->setObjectName(QStringLiteral("cbSexo"));
    // The blank item carries an empty text and the others a letter, so preenche() can read the
    // data as a string in every case.
    cbSexo->addItem(QString(), QString());
    cbSexo->addItem(QStringLiteral("Feminino"), QStringLiteral("F"));
    cbSexo->addItem(QStringLiteral("Masculino"), QStringLiteral("M"));
}

// Reloads the lists without losing the choice, so it can also be called while a person is shown.
void TCamposFisica::carregaListas() const
{
    const auto lista = [](QComboBox *cb, int tabela) {
        // Has to be read before clear(), which drops the selection. If the item is gone after the
        // reload, SelecionaDado falls back to the blank one.
        const QVariant atual = cb->currentData();
        cb->clear();
        cb->addItem(QString(), 0);
        CarregaCombo(cb, TdmPessoaCompleto::ItensTabela(tabela));
        SelecionaDado(cb, atual);
    };
    lista(cbEstadoCivil, 1);
    lista(cbProfissao, 4);
}

// The lists must be loaded first: an id that is not in its combo is shown as blank, and preenche()
// would then read it back as 0.
void TCamposFisica::mostra(const TPessoaFisica &f) const
{
    edNacionalidade->setText(f.nacionalidade);
    edNaturalidade->setText(f.naturalidade);
    MostraData(dtNascimento, f.nascimento);
    SelecionaDado(cbEstadoCivil, f.idEstadoCivil);
    SelecionaDado(cbSexo, f.sexo);
    SelecionaDado(cbProfissao, f.idProfissao);
    MostraData(dtRelacionamento, f.relacionamento);
    MostraData(dtCasamento, f.casamento);
    edCNH->setText(f.cnh);
    edNomeMae->setText(f.nomeMae);
    edNomePai->setText(f.nomePai);
}

// Counterpart of mostra(): a field added to one has to be added to the other. Blank dates come
// back as invalid QDates and blank combos as 0 or an empty text.
void TCamposFisica::preenche(TPessoaFisica &f) const
{
    f.nacionalidade = edNacionalidade->text();
    f.naturalidade = edNaturalidade->text();
    f.nascimento = DataDoEditor(dtNascimento);
    f.idEstadoCivil = cbEstadoCivil->currentData().toInt();
    f.sexo = cbSexo->currentData().toString();
    f.idProfissao = cbProfissao->currentData().toInt();
    f.relacionamento = DataDoEditor(dtRelacionamento);
    f.casamento = DataDoEditor(dtCasamento);
    f.cnh = edCNH->text().trimmed();
    f.nomeMae = edNomeMae->text();
    f.nomePai = edNomePai->text();
}

// Text and date fields become read-only, so their content can still be selected and copied.
// QComboBox has no read-only state and is disabled instead.
void TCamposFisica::editavel(bool sim) const
{
    for (QLineEdit *e : {edNacionalidade, edNaturalidade, edCNH, edNomeMae, edNomePai})
        e->setReadOnly(!sim);
    for (QDateEdit *d : {dtNascimento, dtRelacionamento, dtCasamento})
        d->setReadOnly(!sim);
    for (QComboBox *cb : {cbEstadoCivil, cbProfissao, cbSexo})
        cb->setEnabled(sim);
}

// Reads the caption pairs of one language from an ini-like file, where language 2 stands under
// "[2]". A file that cannot be opened gives an empty result, with which TraduzGrades leaves the
// window as it is.
QHash<QString, QString> LeTraducaoGrades(const QString &arquivo, int idioma)
{
    QHash<QString, QString> t;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return t;
    const QString secao = QStringLiteral("[%1]").arg(idioma);
    bool dentro = false;
    for (const QString &bruta : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
    {
        // Trimming also removes the carriage return that a line may keep after the split.
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')))
        {
            // Every section header decides anew, so the lines that follow any other section are
            // skipped.
            dentro = linha == secao;
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Only the first "=" separates, so "A=B=C" maps A to "B=C". A line without "=", or with
        // nothing before it, is ignored, and a repeated key keeps its last value.
        if (dentro && igual > 0)
            t.insert(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed());
    }
    return t;
}

// Replaces the captions of all grids inside the window. The key is the caption as it stands now,
// so the grids must already have their columns; captions without an entry stay unchanged.
void TraduzGrades(QWidget *janela, const QHash<QString, QString> &traducao)
{
    if (traducao.isEmpty())
        return;
    for (QTableView *g : janela->findChildren<QTableView *>())
    {
        // QTableWidget is a QTableView too, but it keeps its captions in header items, so it is
        // handled before the model is looked at.
        if (auto *w = qobject_cast<QTableWidget *>(g))
        {
            // horizontalHeaderItem() returns null for a column whose header was never set, so it
            // is tested before its text is read.
            for (int i = 0; i < w->columnCount(); ++i)
                if (QTableWidgetItem *h = w->horizontalHeaderItem(i); h && traducao.contains(h->text()))
                    h->setText(traducao.value(h->text()));
        }
        else if (auto *m = qobject_cast<TDatasetModel *>(g->model()))
        {
            // Works on a copy of the columns and hands it back only if a caption changed, so a
            // grid with nothing to translate is not set up again.
            QVector<TGridColumn> colunas = m->columns();
            bool mudou = false;
            for (TGridColumn &c : colunas)
                if (traducao.contains(c.caption))
                {
                    c.caption = traducao.value(c.caption);
                    mudou = true;
                }
            if (mudou)
                m->setColumns(colunas);
        }
    }
}
