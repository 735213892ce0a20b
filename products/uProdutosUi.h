// uProdutosUi: small pieces the stock windows share: read-only grids filled from rows, digit-only code fields,
// the employee list and Enter moving to the next control.
#pragma once

#include "base/Currency.h"

#include "core/data/DBConnection.h"

#include <QStringList>
#include <QTableWidgetItem>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QCheckBox;
class TEditNumero;
class TFiltroGrade;
class QComboBox;
class QGridLayout;
class QPushButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class TdfmPesquisar;

// A read-only grid with one row selected at a time.
QTableWidget *NovaGrade(QWidget *pai, const QStringList &titulos);
// One row per result row, the columns in the result's order; numbers with `casas` decimals.
void PreencheGrade(QTableWidget *g, const TDBResult &r, int casas = 4);
// The texts of one result row as PreencheGrade shows them.
QStringList TextosLinha(const QVector<QVariant> &valores, int casas = 4);
// A grid cell that sorts by the value it was filled from: numbers (and texts that read as numbers, such as codes)
// by their value, other texts alphabetically, empty values first.
class TItemOrdenado : public QTableWidgetItem
{
public:
    TItemOrdenado(const QString &texto, const QVariant &chave);
    bool operator<(const QTableWidgetItem &outro) const override;
};
// A click on a column title sorts the grid by that column, a second click on the same title the other way.
void OrdenaPeloTitulo(QTableWidget *g);
// Appends one row of texts.
void AdicionaLinha(QTableWidget *g, const QStringList &textos);
// The filter row of a grid, put above it in `caixa` (the layout that holds it; by default its parent's). A grid with
// a sum row (LinhaDeSomas) keeps that row last and in sight, summing the rows the filter leaves.
TFiltroGrade *FiltroLinhas(QTableWidget *g, QBoxLayout *caixa = nullptr);
// A summed column and the decimals of its sum.
struct TSomaColuna
{
    int coluna;
    int casas = 4;
};
// Appends the row of the sums of `colunas` over the rows in sight.
void LinhaDeSomas(QTableWidget *g, const QVector<TSomaColuna> &colunas);
// A percentage as the price editors show it, "#0.00 %" ("1234,50 %"), and read back with or without its sign.
QString TextoPercentual(double v);
Currency ValorPercentual(const QString &texto);
// Accepts only the digits 0 to 9.
void SomenteDigitos(QLineEdit *e);
// Employees (`pes_funcionario`) by name, the person id as item data; the first item empty.
void CarregaFuncionarios(QComboBox *cb);
// Enter (Return) in any child moves the focus to the next control, as the stock windows do.
void EnterComoTab(QWidget *janela);
// The same in a dialog, where Enter would otherwise press its default button.
void EnterComoTabNoDialogo(QWidget *dialogo);
// A read-only field, and a caption in bold.
QLineEdit *CampoLeitura(QWidget *pai);
QLabel *Negrito(const QString &texto, QWidget *pai);
// A refused check: the information message, the focus on the field (when given); always false.
bool Recusa(const QString &mensagem, QWidget *foco = nullptr);
// The focus on a field, the tab pages that hold it shown first.
void Foca(QWidget *campo);
// A number typed or shown in the Brazilian form, comma decimals and dot thousands ("1.234,5"); 0 when empty
// or not a number.
double Numero(const QString &texto);
QString TextoNumero(double v, int casas = 4);
// Money in the same Brazilian form, read from the text itself (never through a double, so "0,1" is exactly one
// tenth); 0 when empty or not a number. More than four decimals round half away from zero.
Currency ValorMoeda(const QString &texto);
QString TextoMoeda(Currency v, int casas = 2);
// A money editor: its shown text read as above, and a value shown with `casas` decimals (the value itself when
// it has no more decimals).
Currency ValorMoeda(const TEditNumero *e);
void MostraMoeda(TEditNumero *e, Currency v, int casas = 2);

// One grid column: the query field it shows, its caption and its number of decimals (-1: text).
struct TColunaGrade
{
    const char *campo;
    const char *titulo;
    int casas = -1;
};
QTableWidget *NovaGrade(QWidget *pai, const QVector<TColunaGrade> &colunas);
// One row per result row, each column from its field; numbers with the column's decimals.
void PreencheGrade(QTableWidget *g, const TDBResult &r, const QVector<TColunaGrade> &colunas);

// A look-up row of a grid layout at (linha, coluna): caption, read-only field and its "..." button.
void LinhaBusca(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &rotulo, QLineEdit *&campo,
                QPushButton *&botao);

// A look-up through the generic look-up window: on OK the chosen row's id (first column) and the text of the
// column named `colunaNome` (a name the query lacks raises); false on cancel.
bool EscolhePesquisa(QWidget *pai, const std::function<void(TdfmPesquisar &)> &preset, const QString &colunaNome,
                     int &id, QString &nome);
// A look-up button: its click runs the look-up and hands the choice to `define`; a cancel hands it 0 and no text.
void LigaBusca(QPushButton *botao, const QString &colunaNome, const std::function<void(TdfmPesquisar &)> &preset,
               const std::function<void(int id, const QString &nome)> &define);

// The grid print's texts.
struct TImpressaoGradeProduto
{
    QString titulo, cabecalho, arquivo;
    std::function<QString()> texto; // the filter text, by page
};

// The option boxes of the report grids ("Espandir Altura das Linhas", "Expadir colunas das células", "Zebrar dados
// da busca", "Imprimir com fonte Maior"), which apply to every grid given, and the two extra buttons of a grid:
// export to a spreadsheet and print.
class TOpcoesGrade : public QWidget
{
public:
    TOpcoesGrade(QWidget *pai, const QVector<QTableWidget *> &grades);
    QCheckBox *chkAltura, *chkColunas, *chkZebrar, *chkFonte;
    // The two buttons for `grade`; `grade()` is asked when clicked (the page's grid).
    QHBoxLayout *botoes(const std::function<QTableWidget *()> &grade, const TImpressaoGradeProduto &impressao);

private:
    void aplica();
    QVector<QTableWidget *> fGrades;
};
