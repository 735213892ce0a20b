// uBoletoBancario: the boletos of receivables (Boleto_Bancario) over the boleto engine and its report-engine
// printer, for every caller (sales, the receivables list, renegotiation, the monthly batch).
//
// Boleto_Bancario works on the shared auxiliary connection inside the caller's transaction and never commits.
// Its writes run under a savepoint of their own: a failure undoes only them, leaves the caller's open work and
// the connection as they were, and leaves as EBoletoBancario with the message to show. The engine's holder is
// created with the full bank factory of boleto/banks and lives as long as the program.
//
// A bank is chosen by the first three digits of its code; a code outside the table takes the kind of bank the
// boleto account names (con_ban_bol_tipo_cobranca), and without one the call stops naming the code. A new
// nosso número is taken by one UPDATE ... RETURNING of the account's counter, so two workstations numbering
// boletos of one account never take the same number.
#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"

#include <QString>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class DOZErUrozor;
class DOZErUrozorFCFR;

class EBoletoBancario : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// id_documento > 0: the boletos of every receivable of that sale document; otherwise the receivable ID_Receber.
// Numbers new boletos (registration movement), then: Envia_Junto_NFe writes the PDF to the e-mail folder of the
// temporary folder; Email writes it and opens the e-mail window (Envia_Email); Imprimir previews and prints.
// Remessa (with Email false) is the remittance run: every marked boleto of an account taking part, never sent or
// changed to a write-off not sent yet, goes into one CNAB file per boleto account in the folder "REMESSA" beside
// the program, numbered from that account's counter, stored in table arquivo (type 14) and named on its boletos,
// whose marks are cleared; the other marks stay.
void Boleto_Bancario(int id_documento, int ID_Receber, bool Remessa, bool Email, bool Imprimir, bool Envia_Junto_NFe);

// Opens the e-mail window for the receivable `id_receber` to `para` with the file `anexo` attached.
void Envia_Email(const std::string &para, const std::string &id_receber, const std::string &anexo);

// The private temporary folder of the logged-in user (created with owner-only rights), where boleto PDFs,
// templates and bank logos go.
std::string PastaTemporariaBoleto();

// The engine holder and printer of the last call, for callers that show or test what was printed.
DOZErUrozor &BoletoBancarioComponente();
DOZErUrozorFCFR &BoletoBancarioImpressora();
// The files of the last remittance run, one per boleto account, in the order written, and the number of titles
// of each.
const std::vector<std::string> &UltimasRemessas();
const std::vector<int> &UltimasRemessasTitulos();
// What the layouts of the last run could not carry, one line per title sent without it (the file's name first).
const std::vector<std::string> &UltimasRemessasAvisos();
// The folder the remittance files are written to: the remittance window sets the one the user chose; by default
// REMESSA in the user's data folder, never the program's folder.
std::string &PastaRemessa();
std::string PastaRemessaPadrao();
// Each boleto account has a folder of its own: the one the user chose for it (by conta_banco_boleto id, set by
// the remittance window), or else its folder under PastaRemessa(), named by its bank, agency, account and wallet.
std::map<int, std::string> &PastasRemessaContas();
QString NomePastaRemessaConta(int idContaBoleto);
std::string PastaRemessaConta(int idContaBoleto);

// ---- return files -----------------------------------------------------------------------------------------------

// One title of a return file and the receivable it pays.
struct TRetornoLido
{
    std::string arquivo;                  // the file it came from
    std::string nossoNumero;              // as the bank returned it
    int tipoOcorrencia = 0;               // a TZOVaTipoOcorrencia
    std::string ocorrencia;               // its description
    std::string liquidacaoDescricao;      // how it was paid, as the bank describes it
    std::string numeroDocumento, motivos; // motivos: the bank's rejection reasons, one a line
    TDateTime vencimento;
    Currency valorDocumento, valorIOF, valorAbatimento, valorDesconto, valorOutrosCreditos, valorOutrasDespesas;
    Currency valorRecebido, valorMoraJuros, valorDespesaCobranca;
    TDateTime dataOcorrencia, dataCredito;
    int idReceber = 0, idEmpresa = 0; // 0: no receivable of the account holds that nosso número
    bool liquidacao() const;
};

// Reads every return file of `pasta` (".ret", and ".crt" for Sicredi) of the bank of the boleto account
// `idContaBoleto`; each title is matched only among that account's boletos. A file whose first line is not a
// CNAB 240 or 400 return header is skipped; one of another bank or issuer stops the reading (EBoletoBancario).
std::vector<TRetornoLido> LerRetornos(int idContaBoleto, const std::string &pasta);

// Settles the receivable of a liquidation into cashbox `idCaixa` in one transaction: a receipt, a cash credit of
// the received value, the settlement (capital paid = received - interest), and, when the account charges boleto
// fees, the fee as a payable of the bank paid at once by a debit. The rows are dated today, or by the file's credit
// date (else its occurrence date) when the setting that keeps the return file's dates is "TRUE". Returns the refusal to
// show, empty when settled: "Valor Recebido Zerado", "Parcela não encontrada.", "Parcela já baixada.", or an occurrence
// that is not a liquidation.
std::string BaixarRetorno(const TRetornoLido &r, int idCaixa);

// Moves the return files of `pasta` (".ret" and ".crt") into the folder "REPOSITO RETORNO" beside the program.
void MoverRetornos(const std::string &pasta);
