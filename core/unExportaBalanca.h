// unExportaBalanca: the item file "Itensmgv.txt" that the scales' management software (MGV) loads, one
// 243-character line per product sold by weight, Windows-1252, lines ended by CR LF.
//
// Products of type 11 with a row in price list 1, at that row's term price, in the order of their ids. The code
// and the price in cents each take six digits: a product whose code or price does not fit is left out and named,
// never cut to a wrong code or price on the scale.
#pragma once

#include "base/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDBConnection;
class QWidget;

struct TItemBalanca
{
    QString codigo;    // pro_codigo
    Currency preco;    // lis_pro_preco_prazo
    QString descricao; // pro_descricao
};

// The line without its CR LF; nullopt when the code or the price in cents (rounded half away from zero) has more
// than six digits.
std::optional<QString> LinhaItensMgv(const TItemBalanca &item);

struct TExportacaoBalanca
{
    int exportados = 0;
    QStringList deixadosDeFora; // "<code> - <description>" of the products left out
};

// Writes "Itensmgv.txt" into `pastaTrabalho` (emptied first) and, when a product was exported, the same file into
// `pastaBalanca` (created with its parents). Raises EDatabaseError on a failed query and std::runtime_error
// naming the file that cannot be written; lines already written stay in the working folder's file.
TExportacaoBalanca ExportaBalanca(TDBConnection *conexao, const QString &pastaTrabalho, const QString &pastaBalanca);

// The menu action: question, wait panel, export into the working folder and "BALANCA" beside the program, the
// folder opened, the products left out named, any failure shown.
void ExecutaExportaBalanca(QWidget *janela);

// Registers the action under the class the main menu names (TdfmExportaBalanca); it opens no window.
void RegistraExportaBalanca();
