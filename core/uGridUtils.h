// uGridUtils: per-user grid layouts kept in table arquivo, and the grid export to a spreadsheet file.
#pragma once

#include <QString>

#include <functional>

class QTableView;
class QWidget;

// A grid's layout: column order, widths and visibility, and the sort column, per column caption.
void Salvar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid);
void Carregar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid);
void Apagar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid);

// Asks, lets the user choose a file and exports every row of the grid's visible columns to it.
void Exportar_Excell_CXGrid(QTableView *grid, QTableView *view, QWidget *Tela, bool AExpand, bool autoHeight);

// Writes the grid as an Excel 2003 XML workbook (opened by Excel and LibreOffice as .xls). Numbers keep
// their numeric cells; texts are escaped. Returns false when the file cannot be written.
bool GravaPlanilhaGrid(QTableView *grid, const QString &arquivo);

namespace GridUtils
{
// The save dialog and the shell's folder window; tests replace them.
extern std::function<QString(QWidget *parent)> EscolheArquivo;
extern std::function<void(const QString &pasta)> AbrePasta;
} // namespace GridUtils
