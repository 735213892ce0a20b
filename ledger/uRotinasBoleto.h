// uRotinasBoleto: boleto rows from open receivables, for every folder that offers the boleto run (the sale, its
// actions, the finance windows).
#pragma once

#include <functional>

// The open receivables of a payment type collected by boleto (on account or boleto; a title without a type too) of
// sale document `documento` (above 0) or receivable `id_receber`, on the auxiliary connection: an instalment paid
// in cash or a settled title never gets a boleto. None such: the check says so and answers false.
// Validar_Dados_Pessoa_Boleto checks every one of them and shows the first missing datum; Gerar_Boleto locks the
// ones without a boleto (FOR UPDATE, until the caller's transaction ends), asks for the boleto account and writes
// one boleto each, numbered "<NF-e number>/<installment>" when the document has an authorised or pending NF-e.
// Database failures raise EDatabaseError after a rollback of the auxiliary connection.
bool Validar_Dados_Pessoa_Boleto(int documento, int id_receber);
void Gerar_Boleto(int documento, int id_receber);
// The account chooser of Gerar_Boleto: the look-up Pesquisar_Conta_Boleto; 0 when cancelled. Tests replace it.
std::function<int()> &EscolheContaBoleto();
// The boleto run of every window: the check and the generation above in one transaction of the auxiliary
// connection (joined, and left to the caller, when one is open), then `imprime`, when given, once the boletos are
// stored. False, with nothing written, when the check refused. Failures raise as the two routines do.
bool GerarBoletosReceber(int documento, int id_receber, const std::function<void()> &imprime = {});
