// uFinanceiroUi: what the finance windows share: money text, a read-only grid over a query, the look-ups of a
// cashbox, an account and a person, the opening of a sibling window and the failure message.
#pragma once

#include "core/data/DBConnection.h"
#include "core/data/DatasetModel.h"

#include <QDate>
#include <QString>

#include <exception>
#include <functional>

struct TRecusaFinanceiro;
class QTableView;
class QTableWidget;
struct TDBResult;
class QWidget;
class TDBQuery;

// "#,##0.00" in the Brazilian way: 1.234,50.
QString Moeda(double valor);
QString Moeda(Currency valor);
// A money column of a result, or a money value of a grid cell, as that text.
QString Moeda(const TDBResult &r, int linha, const QString &coluna);

// A result's value as a grid cell shows it: a date as dd/MM/yyyy, nothing for null.
QString TextoDado(const QVariant &v);

// A money value kept in a grid cell's data (its exact ten-thousandths), and read back.
QVariant DadoValor(Currency valor);
Currency ValorDoDado(const QVariant &dado);
// A money field of a data set (TDBQuery), which holds numerics as doubles: 15 digits give its cents back.
Currency ValorDoConjunto(const QVariant &campo);

// A money box: the amount it shows, with its decimals, exactly (never the binary value's digits), and back.
class QDoubleSpinBox;
Currency ValorCampo(const QDoubleSpinBox *campo);
void MostraValor(QDoubleSpinBox *campo, Currency valor);

// A read-only grid over `query` with these columns; the model belongs to the grid.
QTableView *GradeFinanceiro(QWidget *parent, TDBQuery *query, const QVector<TGridColumn> &colunas, const QString &nome);

// Fills a read-only table with the rows of a result: (field, caption) per column, numbers as money.
void PreencheTabela(QTableWidget *tabela, const TDBResult &r, const QVector<QPair<QString, QString>> &colunas);

// The bottom row of a query window: "&Buscar (F10)", "&Limpar (F6)" (none when `limpar` is null) and, at the
// right, "&Fechar (ESC)", which closes the window.
class QHBoxLayout;
class QPushButton;
QHBoxLayout *BarraPesquisa(QWidget *janela, QPushButton *&buscar, QPushButton **limpar, QPushButton *&fechar);
// F10 and Esc of a query window press its "&Buscar (F10)" and "&Fechar (ESC)"; false for any other key.
class QKeyEvent;
bool TeclaPesquisa(QKeyEvent *e, QPushButton *buscar, QPushButton *fechar);

// The extra buttons of a grid, in order: "Exportar para excel", "Salvar configuração da tabela(grid)",
// "Voltar configuração padrão da tabela(grid)" and "Impressão" (the grid print with these texts), or the hints
// `dicas` names in that order.
struct TImpressaoGrade
{
    QString titulo, cabecalho, personalizado, arquivo;
    std::function<QString()> complemento = {}; // appended to `personalizado` when printing
    std::function<bool()> paisagem = {};       // the page's orientation; landscape when not given
    QStringList dicas = {};
    bool layout = true; // the two layout buttons; without them only export and print
    std::function<bool()> fonteMaior = {}, expandeLinhas = {}; // print options; by default normal font, rows expanded
};
QHBoxLayout *BotoesGrade(QWidget *janela, QTableView *grade, const TImpressaoGrade &impressao);
// One grid button: `dica` is its hint, `texto` its caption; a button without action stays disabled.
QPushButton *BotaoGrade(QWidget *janela, QHBoxLayout *barra, const QString &dica, const QString &texto,
                        const std::function<void()> &acao);
// The grid's rows to a spreadsheet, and its print with these texts.
void ExportaGrade(QWidget *janela, QTableView *grade);
void ImprimeGrade(QWidget *janela, QTableView *grade, const TImpressaoGrade &impressao);

// The footer line of a grid: each money column's caption and its sum over the rows its filter row leaves (every
// row without a filter), as "Valor: 1.234,50    Juros: 0,00". `valor` gives a column's amount in a row.
class QLabel;
class TFiltroGrade;
struct TSomaRodape
{
    QString titulo;
    std::function<Currency(int linha)> valor;
};
QString TextoRodape(const TFiltroGrade *filtro, int linhas, const QVector<TSomaRodape> &somas);
// That line under a grid of GradeFinanceiro, for its columns marked for a footer sum, kept up as the rows change.
QLabel *RodapeGrade(QTableView *grade);
// The filter row of `grade` above it in `caixa`, the layout that holds it, and its footer line (named `nome`)
// below, which `soma` fills now and whenever the filter chooses the rows again.
class QBoxLayout;
QLabel *FiltroERodape(QTableWidget *grade, QBoxLayout *caixa, const QString &nome, TFiltroGrade *&filtro,
                      const std::function<void()> &soma);

// Every date box of the window in the regional day/month/year form.
void FormataDatas(QWidget *janela);

// Look-ups; false when cancelled. The texts are what the look-up shows for the row.
bool EscolheCaixa(QWidget *parent, int &idCaixa, int &idConta, QString &texto);
bool EscolheConta(QWidget *parent, int &idConta, QString &texto, int *idEmpresa = nullptr,
                  const QString &busca = QString());
bool EscolhePessoa(QWidget *parent, int &idPessoa, QString &nome);

// The window's bold title line.
class QLabel;
QLabel *TituloJanela(QWidget *janela, const QString &texto);
// A look-up button of a read-only field: the person or company chosen goes to `id` and the field, a cancel
// clears both; `depois` runs after either.
class QLineEdit;
void LigaEscolhaPessoa(QWidget *janela, QPushButton *botao, QLineEdit *campo, int &id);
void LigaEscolhaEmpresa(QWidget *janela, QPushButton *botao, QLineEdit *campo, int &id,
                        const std::function<void()> &depois = {});
// The person and company look-ups of such a field, for a window whose button has a handler of its own.
void EscolhePessoaCampo(QWidget *janela, QLineEdit *campo, int &id);
void EscolheEmpresaCampo(QWidget *janela, QLineEdit *campo, int &id);
// The logged-in user's default company; false without one.
bool EmpresaPadraoUsuario(int &id, QString &nome);
// A combo whose items carry a check box each (the item's data is its id), and its ticked ids.
class QComboBox;
QComboBox *ListaMarcavel(QWidget *parent, const QVector<QPair<int, QString>> &itens);
QVector<int> MarcadosLista(QComboBox *lista);
// The payment types "id - description" as ticked-list items; `ids` empty: every type.
QVector<QPair<int, QString>> ItensTipoPagamento(const QVector<int> &ids = {});
// A date picker after its check box, both appended to `linha`; DataMarcada is the date when ticked, else none.
class QCheckBox;
class QDateEdit;
class QHBoxLayout;
QDateEdit *DataMarcavel(QWidget *parent, QCheckBox *&marca, QHBoxLayout *linha);
QDate DataMarcada(const QCheckBox *marca, const QDateEdit *data);
// A row "<rotulo> [x] date à [x] date" of a filter grid at (linha, coluna) for the label and the next column.
class QGridLayout;
void FaixaDatas(QWidget *janela, QGridLayout *g, int linha, int coluna, const QString &rotulo, QCheckBox *&m1,
                QDateEdit *&d1, QCheckBox *&m2, QDateEdit *&d2);
// Opens `query` with `sql` and its parameters; a failure is shown after `lead` and gives false.
bool AbreConsulta(TDBQuery *query, const QString &sql, const TDBParams &params, const QString &lead);

// Opens a registered window (in the main frame when there is one) or brings it back.
QWidget *AbreJanelaFinanceiro(const QString &classe);
// A new window of a registered class every time (an editor of one record), in the main frame when there is one.
QWidget *MostraNovaJanela(const QString &classe);

// A failure after the window's own lead-in ("Falhar ao realizar lançamento..: " + the error text).
void MostraFalha(const QString &lead, const std::exception &e);
// Runs a write of the finance module: its refusal or its failure is shown; true when it went through.
bool ExecutaFinanceiro(const std::function<TRecusaFinanceiro()> &escrita);

// Registers every finance window under the class the main menu names.
void RegistraJanelasFinanceiro();

// The open cashboxes of a company's accounts linked to the logged-in database user, the user's default account
// first, each shown as " Nº: " number " - / CONTA: " agency " - " account " - " holder; the combo's data is the id.
void CarregaCaixasAbertas(QComboBox *combo, int idEmpresa);
// A date range: two ticked date pickers in a row of their own, ended by a stretch.
QHBoxLayout *FaixaDatas(QWidget *parent, QCheckBox *&marcaIni, QDateEdit *&dataIni, QCheckBox *&marcaFim,
                        QDateEdit *&dataFim);
// A read-only look-up field with its "..." button on row `linha` of a grid: label, field, button.
class QGridLayout;
void CampoBusca(QWidget *janela, QGridLayout *grade, int linha, const QString &rotulo, QLineEdit *&campo,
                QPushButton *&botao);
// The receipt `idRecibo`: report 42 in ticket layout when the setting asks for it, else report 61; each previewed
// only when its template is prepared (false when it is not). Nothing is printed for receipt 0.
bool ImprimeRecibo(int idRecibo);
// The boletos of sale document `documento` (above 0) or else of receivable `idReceber`, under the wait text of
// `janela`, in a transaction of their own on the auxiliary connection: when the payer's data are complete the
// missing boletos are made, then numbered and printed, and the work is committed. A failure rolls it back and shows
// "Falha ao gerar os dados do boleto bancário ! Motivo... " with the error text; false then.
bool ImprimeBoletos(QWidget *janela, int documento, int idReceber);
