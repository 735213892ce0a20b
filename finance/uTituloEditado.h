// uTituloEditado: one receivable or payable as its editor moves it, apart from the window: LeTitulo fills a
// TTituloEditado from its rows, ValidaTitulo tells what is missing and SalvaTitulo writes the boleto, the cheque
// and the title in one transaction of the main connection: all or nothing. The title's settlements, the cashboxes
// a reversal may use and the address rows are read here too.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

struct TChequeEditado
{
    int id = 0;               // 0: none yet
    int idPessoaEndereco = 0; // the owner's address
    QString dono;             // the owner's name, as shown
    QDate emissao, vencimento;
    Currency valor;
    QString numero, agencia, banco, conta, titular, documento;
    bool terceiros = false, compensado = false;
    bool alterado = false; // typed into: written by the save
};

struct TBoletoEditado
{
    int id = 0; // 0: none yet
    int idContaBoleto = 0;
    QString conta; // the boleto account's description, as shown
    QString numero;
    Currency valor;
    double multa = 0, juros = 0; // percent
    QString diasProtesto;        // as typed; empty: not given
    QString remessa, nossoNumero, linhaDigitavel;
    QString instrucao[4];
    bool alterado = false; // typed into: written by the save (a new one is created)
};

struct TTituloEditado
{
    int id = 0; // 0: a new title
    int idEmpresa = 0, idPessoa = 0, idPessoaEndereco = 0, idTipoPagamento = 0, idRegraContabil = 101;
    int idDocumentoParcela = 0;
    QString empresa, pessoa;
    QString numero;
    int parcela = 0;
    QDate emissao, vencimento;
    Currency valor;
    QString observacao;
    QDateTime exclusao;
    bool inativo = false;
    TChequeEditado cheque;
    TBoletoEditado boleto;
};

// The title `id` of kind 'R' or 'P' with its cheque and boleto; an empty one (id 0) when there is no such row.
TTituloEditado LeTitulo(char tipo, int id);
// The message of what is missing ("As informações abaixo não foram informadas: ..."), empty when the title may be
// saved.
QString ValidaTitulo(char tipo, const TTituloEditado &t);
// Writes the boleto and cheque typed into, then the title (an insert when its id is 0, which takes a new id); a
// receivable being edited without an address takes the person's main address, a new one keeps none. Raises
// EDatabaseError with nothing written.
void SalvaTitulo(char tipo, TTituloEditado &t);
// The settlements of a title, live ones first: id, id_conta_banco, id_extrato, capital, capital paid, date, account,
// reversal account, payment type (reversed ones marked), cheque number, agency, bank and due date, exclusion date,
// type text ("ESTORNO" for a reversed receivable's settlement).
TDBResult QuitacoesTitulo(char tipo, int id);
// The open cashboxes offered for a reversal, as (id, text): receivables, those of account `idConta`; payables,
// those of the accounts of the logged-in user within company `idEmpresa`.
QVector<QPair<int, QString>> CaixasEstorno(char tipo, int idConta, int idEmpresa);

// The charges and protest days a new boleto of account `idContaBoleto` proposes (multa, juros, diasProtesto);
// none for no such account.
std::optional<TBoletoEditado> EncargosContaBoleto(int idContaBoleto);
// Writes the address of receivable `idReceber` at once, outside the title's save.
void GravaEnderecoTitulo(int idReceber, int idPessoaEndereco);
// The address of receivable `idReceber` as the window shows it: one "Rótulo: valor" line per field.
QString EnderecoTitulo(int idReceber);

// The payment types each editor offers (id, description): those of screen 5 ("INCLUSÃO RECEBER"); payables take
// "CARTEIRA" only.
QVector<QPair<int, QString>> TiposPagamentoTitulo(char tipo);
