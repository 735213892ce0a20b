// uProdutosUi: small pieces the stock windows share: read-only grids filled from rows, digit-only code fields,
// the employee list and Enter moving to the next control.
#pragma once

#include "core/data/DBConnection.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// A read-only grid with one row selected at a time.
QTableWidget *NovaGrade(QWidget *pai, const QStringList &titulos);
// One row per result row, the columns in the result's order; numbers with `casas` decimals.
void PreencheGrade(QTableWidget *g, const TDBResult &r, int casas = 4);
// Appends one row of texts.
void AdicionaLinha(QTableWidget *g, const QStringList &textos);
// Accepts only the digits 0 to 9.
void SomenteDigitos(QLineEdit *e);
// Employees (`pes_funcionario`) by name, the person id as item data; the first item empty.
void CarregaFuncionarios(QComboBox *cb);
// Enter (Return) in any child moves the focus to the next control, as the stock windows do.
void EnterComoTab(QWidget *janela);
// A read-only field, and a caption in bold.
QLineEdit *CampoLeitura(QWidget *pai);
QLabel *Negrito(const QString &texto, QWidget *pai);
// A refused check: the information message, the focus on the field (when given); always false.
bool Recusa(const QString &mensagem, QWidget *foco = nullptr);
// A quantity typed with either decimal separator; 0 when empty or not a number.
double Numero(const QString &texto);
QString TextoNumero(double v, int casas = 4);
