// uPessoasUi: small pieces the people windows share: editors that turn what is typed into upper case, and
// look-up combos filled from a query of ids and names.
#pragma once

#include <optional>

#include <QHash>
#include <QString>

#include "core/data/DBConnection.h"
#include "people/unDmPessoaCompleto.h"

#include <QDate>
#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class TDatasetModel;
class QTableView;
class TFiltroGrade;
class TDBQuery;
class QFormLayout;
class QLineEdit;
class QWidget;

// What is typed into `e` becomes upper case.
void Maiusculas(QLineEdit *e);
// A new upper-case editor on the next line of `form`.
QLineEdit *EditMaiusculas(QFormLayout *form, QWidget *pai, const QString &rotulo, const QString &texto = QString());
// Adds the items to `cb`: the id kept as the item's data, the description the text shown.
void CarregaCombo(QComboBox *cb, const QVector<TItemPessoa> &itens);
// The look-up of cities: "name - UF" (at most 105 characters) by name, the city's id as the item's data, an
// empty first item for none; typing any part of the name narrows the list.
void CarregaCidades(QComboBox *cb);
// The city a city combo's text names, accents and case aside: the chosen entry, else the one entry whose name or
// whole text it is, else the one that starts with it (the combo then shows that entry); 0 for no text. A text that
// names none or several is told, naming the field, the combo gets the focus and nullopt comes back.
std::optional<int> CidadeEscolhida(QComboBox *cb);
// A date editor that may hold no date: its lowest date stands for none and shows blank.
QDateEdit *EditorData(QWidget *pai);
QDate DataDoEditor(const QDateEdit *e);
void MostraData(QDateEdit *e, const QDate &d);
// Selects the item whose data is `valor` (the first, empty item when none has it).
void SelecionaDado(QComboBox *cb, const QVariant &valor);

// While `janela` exists, the control of it that has the focus is painted light orange and the one before is
// painted back as it was; a control for which `fora` holds is left as it is.
void RealcaFoco(QWidget *janela, std::function<bool(QWidget *)> fora = {});
// One change of the focus painted so, for a window that follows the focus itself.
void RealcaTrocaFoco(QWidget *janela, QWidget *antes, QWidget *agora, const std::function<bool(QWidget *)> &fora);
// Delete clears the combo (its first, empty item); Enter with the list open takes its current item and moves on.
// `antesDeLimpar`, when given, runs first and may keep the combo as it is by returning false.
void ComboLimpavel(QComboBox *cb, QWidget *proximo, std::function<bool()> antesDeLimpar = {});

// The shortcuts both person registers offer for their current person (`pessoas` the register's list): the
// financial summary, the merge and the person card (report 82).
void AbreResumoFinanceiro(TDBQuery *pessoas);
void AbreExportarMovimento(TDBQuery *pessoas);
void GeraEtiqueta(TDBQuery *pessoas);
// The pop-up menu of a persons' list with those shortcuts ("Gerar Etiqueta" only when `etiqueta`).
void MenuPessoas(QTableView *grade, TDBQuery *pessoas, bool etiqueta);

// The grid translator: a text file of sections "[n]", one per language, each with lines "title=translation" for
// the grids' column titles (blank lines and lines starting with ";" are skipped). Reads language `idioma` of
// `arquivo` (nothing when it has no such section) and gives its titles to every grid of `janela`.
QHash<QString, QString> LeTraducaoGrades(const QString &arquivo, int idioma);
void TraduzGrades(QWidget *janela, const QHash<QString, QString> &traducao);

// The footer of a grid: "caption: sum" of each column marked for a footer sum, in its display format, kept up to
// date as the grid's rows change.
// With a filter row, the sums are of the rows it leaves shown.
QLabel *RodapeSomas(QTableView *grade, TDatasetModel *modelo, TFiltroGrade *filtro = nullptr);

// The natural person's details (`pessoa_fisica`) as both person registers show and edit them; each register lays
// the controls out under its own captions.
struct TCamposFisica
{
    QLineEdit *edNacionalidade = nullptr, *edNaturalidade = nullptr, *edCNH = nullptr, *edNomeMae = nullptr,
              *edNomePai = nullptr;
    QDateEdit *dtNascimento = nullptr, *dtRelacionamento = nullptr, *dtCasamento = nullptr;
    QComboBox *cbEstadoCivil = nullptr, *cbSexo = nullptr, *cbProfissao = nullptr;

    // The controls, children of `pai`, without captions; the sex offers "Feminino" and "Masculino".
    void cria(QWidget *pai);
    // Marital status (lookup table 1) and profession (table 4) again, keeping the choice.
    void carregaListas() const;
    void mostra(const TPessoaFisica &f) const;
    void preenche(TPessoaFisica &f) const;
    void editavel(bool sim) const;
};
