// ZOVaBancoBradesco.cpp - Banco Bradesco (237), "Cobrança Bradesco" CNAB 400 and CNAB 240 layouts.
#include "boleto/banks/ZOVaBancoBradesco.h"

#include "boleto/ZOVaTabelaCodigos.h"

namespace
{

// ----- return occurrences (manual: "Identificação de Ocorrência", positions 109-110 / segment T 016-017) ------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {15, toRetornoBaixadoFrancoPagamento},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoAlteracaoSeuNumero},
    {41, toRetornoAcertoControleParticipante},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {43, toRetornoAlterarSacadorAvalista},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto},
    {47, toRetornoProtestoImediatoFalencia},
    {48, toRemessaTransferenciaCarteira},
    {49, toRetornoTipoCobrancaAlterado},
    {50, toRetornoChequePendenteCompensacao},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
};

// Codes that belong to CNAB 400 alone or mean something else in CNAB 240: 24 is an entry rejected
// for its postal code here and a withdrawal from the registry office in kRetorno240. No code here
// is also in kRetornoComum, so the order in which the two are searched cannot change a result.
// Keep it that way when adding rows.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoTituloPagoEmCheque},
    {18, toRetornoAcertoDepositaria},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {25, toRetornoProtestoImediatoFalencia},
    {27, toRetornoBaixaRejeitada},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {40, toRetornoEstornoPagamento},
    {55, toRetornoTituloSustadoJudicialmente},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
    {74, toRetornoConfirmacaoPedidoExclNegativacao},
};

// Codes with the same meaning in both layouts. If one of them comes to differ in one layout, move
// it out into both kRetorno240 and kRetorno400, and move its text along with it, since the texts
// are split over three tables in the same way.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao},
};

// Texts are keyed by the numeric code, not by the type, and carry the code as their prefix, so
// callers add none. The codes are exactly those of kRetorno240; a code added there without a text
// here would be described by an empty string.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, "15-Franco de Pagamento"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, "36-Confirmação de Envio de E-mail/SMS"},
    {37, "37-Envio de E-mail/SMS Rejeitado"},
    {38, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, "40-Confirmação da Alteração do Número do Título dado pelo Beneficiário"},
    {41, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, "44-Título Pago com Cheque Devolvido"},
    {45, "45-Título Pago com Cheque Compensado"},
    {46, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, "49-Alteração de Contrato de Cobrança"},
    {50, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, "51-Título DDA Reconhecido pelo Pagador"},
    {52, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, "53-Título DDA recusado pela CIP"},
    {54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// Has the same codes as kRetorno400. Code 15 shows why the texts are split by layout: it is a
// settlement at the registry office here and "Franco de Pagamento" in kTexto240.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {10, "10-Baixado conforme instruções da Agência"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Título Pago em Cheque - Vinculado"},
    {18, "18-Acerto de Depositária"},
    {21, "21-Acerto do Controle do Participante"},
    {22, "22-Título Com Pagamento Cancelado"},
    {24, "24-Entrada Rejeitada por CEP Irregular"},
    {25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, "27-Baixa Rejeitada"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, "40-Estorno de Pagamento"},
    {55, "55-Sustado Judicial"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
    {74, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Searched only after the table of the layout, so a row here is hidden by one with the same code
// there. The codes match those of kRetornoComum.
constexpr TZOVaCodigoTexto kTextoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação Normal"},
    {9, "09-Baixado Automaticamente via Arquivo"},
    {11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {17, "17-Liquidação após baixa ou Título não registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, "23-Entrada do Título em Cartório"},
    {28, "28-Débito de tarifas/custas"},
    {29, "29-Ocorrências do Pagador"},
    {30, "30-Alteração de Outros Dados Rejeitados"},
    {35, "35-Desagendamento do débito automático"},
    {73, "73-Confirmação Recebimento Pedido de Negativação"},
};

// The position of a table decides which layout it serves: CNAB 240, CNAB 400, then both. Swapping
// the first two would make code 27, a rejected write-off in CNAB 400, read as a data change.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// ----- remittance codes ----------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {13, toRemessaDispensarJuros},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {15, toRemessaDispensarMulta},
    {45, toRemessaNegativacaoSemProtesto},
    {46, toRemessaBaixaTituloNegativadoSemProtesto},
};

// Searched by type to find the code to send. The numbering differs from kRemessa240: cancelling a
// protest instruction is 19 here and 11 there, and cancelling it with write-off is 18 here and 10
// there. A type without a row is sent as "01", a registration.
constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {3, toRemessaProtestoFinsFalimentares},
    {20, toRemessaAlterarValorTitulo},
};

// The opposite direction, from a code that was read to its type, and used whatever the layout. The
// numbering is that of CNAB 400, so 7 is a change of the participant's control and not a discount
// as in kRemessa240. Codes 22, 68 and 69 are recognised here although kRemessa400 has no row to
// send them.
constexpr TZOVaCodigoTipo kRemessaParaTipo[] = {
    {2, toRemessaBaixar},
    {3, toRemessaProtestoFinsFalimentares},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaOutrasOcorrencias},
    {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito},
};

// ----- rejection and information reasons (manual: "Motivos das Ocorrências", positions 319-328) ---------------

constexpr TZOVaMotivoTexto kMotivos[] = {
    // Other data change rejected (occurrence 30)
    {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 5, "05-Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 8, "08-Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 15, "15-Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 16, "16-Data de vencimento inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 24, "24-Data de emissão inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 26, "26-Código de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 27, "27-Valor/taxa de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 28, "28-Código de desconto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 29, "29-Valor do desconto maior/igual ao valor do título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 30, "30-Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 31, "31-Concessão de desconto - já existe desconto anterior"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 32, "32-Valor do IOF inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 33, "33-Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 34, "34-Valor do abatimento maior/igual ao valor do título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 38, "38-Prazo para protesto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 39, "39-Pedido de protesto não permitido para o título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 40, "40-Título com ordem de protesto emitida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 42, "42-Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 46, "46-Tipo/número de inscrição do pagador inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 48, "48-CEP inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 53, "53-Tipo/número de inscrição do sacador/avalista inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 54, "54-Sacador/avalista não informado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 57, "57-Código da multa inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 58, "58-Data da multa inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 60, "60-Movimento para título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 79, "79-Data de juros de mora inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 80, "80-Data do desconto inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com pagamento vinculado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail pagador não lido no prazo de 5 dias"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail pagador não recebido"},
    // Written off on the agency's instruction (occurrence 10)
    {toRetornoBaixadoInstAgencia, 0, "00-Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoInstAgencia, 14, "14-Titulo protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15-Titulo excluido"},
    {toRetornoBaixadoInstAgencia, 16, "16-Titulo baixado pelo banco por decurso prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20-Titulo baixado e transferido para desconto"},
    // Written off by file (occurrence 09)
    {toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
    // Write-off rejected (occurrence 27)
    {toRetornoBaixaRejeitada, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07-Agencia\\conta\\digito invalidos"},
    {toRetornoBaixaRejeitada, 8, "08-Nosso numero invalido"},
    {toRetornoBaixaRejeitada, 10, "10-Carteira invalida"},
    {toRetornoBaixaRejeitada, 15, "15-Carteira/agencia/conta/nosso numero invalidos"},
    {toRetornoBaixaRejeitada, 40, "40-Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {toRetornoBaixaRejeitada, 60, "60-Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, 77, "77-Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, "85-Titulo com pagamento vinculado"},
    // Instruction rejected (occurrence 32 / 26)
    {toRetornoComandoRecusado, 1, "01-Codigo do banco invalido"},
    {toRetornoComandoRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoComandoRecusado, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoComandoRecusado, 5, "05-Codigo de ocorrencia nao numerico"},
    {toRetornoComandoRecusado, 7, "07-Agencia\\conta\\digito invalidos"},
    {toRetornoComandoRecusado, 8, "08-Nosso numero invalido"},
    {toRetornoComandoRecusado, 10, "10-Carteira invalida"},
    {toRetornoComandoRecusado, 15, "15-Caracteristicas da cobranca incompativeis"},
    {toRetornoComandoRecusado, 16, "16-Data de vencimento invalida"},
    {toRetornoComandoRecusado, 17, "17-Data de vencimento anterior a data de emissao"},
    {toRetornoComandoRecusado, 18, "18-Vencimento fora do prazo de operacao"},
    {toRetornoComandoRecusado, 20, "20-Valor do titulo invalido"},
    {toRetornoComandoRecusado, 21, "21-Especie do titulo invalida"},
    {toRetornoComandoRecusado, 22, "22-Especie nao permitida para a carteira"},
    {toRetornoComandoRecusado, 24, "24-Data de emissao invalida"},
    {toRetornoComandoRecusado, 28, "28-Codigo de desconto via Telebradesco invalido"},
    {toRetornoComandoRecusado, 29, "29-Valor do desconto maior/igual ao valor do titulo"},
    {toRetornoComandoRecusado, 30, "30-Desconto a conceder nao confere"},
    {toRetornoComandoRecusado, 31, "31-Concessao de desconto - ja existe desconto anterior"},
    {toRetornoComandoRecusado, 33, "33-Valor do abatimento invalido"},
    {toRetornoComandoRecusado, 34, "34-Valor do abatimento maior/igual ao valor do titulo"},
    {toRetornoComandoRecusado, 36, "36-Concessao de abatimento - ja existe abatimento anterior"},
    {toRetornoComandoRecusado, 38, "38-Prazo para protesto invalido"},
    {toRetornoComandoRecusado, 39, "39-Pedido de protesto nao permitido para o titulo"},
    {toRetornoComandoRecusado, 40, "40-Titulo com ordem de protesto emitido"},
    {toRetornoComandoRecusado, 41, "41-Pedido de cancelamento/sustacao para titulo sem instrucao de protesto"},
    {toRetornoComandoRecusado, 42, "42-Codigo para baixa/devolucao invalido"},
    {toRetornoComandoRecusado, 45, "45-Nome do pagador nao informado"},
    {toRetornoComandoRecusado, 46, "46-Tipo/numero de inscricao do pagador invalidos"},
    {toRetornoComandoRecusado, 47, "47-Endereco do pagador nao informado"},
    {toRetornoComandoRecusado, 48, "48-CEP invalido"},
    {toRetornoComandoRecusado, 50, "50-CEP referente a um banco correspondente"},
    {toRetornoComandoRecusado, 53, "53-Tipo de inscricao do sacador/avalista invalidos"},
    {toRetornoComandoRecusado, 60, "60-Movimento para titulo nao cadastrado"},
    {toRetornoComandoRecusado, 85, "85-Titulo com pagamento vinculado"},
    {toRetornoComandoRecusado, 86, "86-Seu numero invalido"},
    {toRetornoComandoRecusado, 94, "94-Titulo penhorado - instrucao nao liberada pela agencia"},
    // Automatic debit unscheduled (occurrence 35)
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82-Tentativas esgotadas, pendente"},
    {toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo pagador e mantido pendente, conforme negociacao"},
    {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo pagador e baixado, conforme negociacao"},
    // Entry rejected for the postal code (occurrence 24)
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
    // Settlements (06, 17, 15)
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},
    {toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    // Payer's occurrences (occurrence 29)
    {toRetornoOcorrenciasDoSacado, 78, "78-Pagador alega que faturamento e indevido"},
    {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
    // Entry confirmed (occurrence 02)
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 1, "01-Codigo do banco invalido"},
    {toRetornoRegistroConfirmado, 4, "04-Codigo do movimento nao permitido para a carteira"},
    {toRetornoRegistroConfirmado, 15, "15-Caracteristicas da cobranca incompativeis"},
    {toRetornoRegistroConfirmado, 17, "17-Data de vencimento anterior a data de emissao"},
    {toRetornoRegistroConfirmado, 21, "21-Especie do titulo invalido"},
    {toRetornoRegistroConfirmado, 24, "24-Data da emissao invalida"},
    {toRetornoRegistroConfirmado, 38, "38-Prazo para protesto invalido"},
    {toRetornoRegistroConfirmado, 39, "39-Pedido para protesto nao permitido para titulo"},
    {toRetornoRegistroConfirmado, 43, "43-Prazo para baixa e devolucao invalido"},
    {toRetornoRegistroConfirmado, 45, "45-Nome do pagador invalido"},
    {toRetornoRegistroConfirmado, 46, "46-Tipo/num. de inscricao do pagador invalidos"},
    {toRetornoRegistroConfirmado, 47, "47-Endereco do pagador nao informado"},
    {toRetornoRegistroConfirmado, 48, "48-CEP invalido"},
    {toRetornoRegistroConfirmado, 50, "50-CEP referente a banco correspondente"},
    {toRetornoRegistroConfirmado, 53, "53-Num. de inscricao do sacador/avalista invalidos"},
    {toRetornoRegistroConfirmado, 54, "54-Sacador/avalista nao informado"},
    {toRetornoRegistroConfirmado, 67, "67-Debito automatico agendado"},
    {toRetornoRegistroConfirmado, 68, "68-Debito nao agendado - erro nos dados de remessa"},
    {toRetornoRegistroConfirmado, 69, "69-Debito nao agendado - pagador nao consta no cadastro de autorizante"},
    {toRetornoRegistroConfirmado, 70, "70-Debito nao agendado - beneficiario nao autorizado pelo pagador"},
    {toRetornoRegistroConfirmado, 71,
     "71-Debito nao agendado - beneficiario nao participa da modalidade de deb.automatico"},
    {toRetornoRegistroConfirmado, 72, "72-Debito nao agendado - codigo de moeda diferente de R$"},
    {toRetornoRegistroConfirmado, 73, "73-Debito nao agendado - data de vencimento invalida"},
    {toRetornoRegistroConfirmado, 75,
     "75-Debito nao agendado - tipo do numero de inscricao do pagador debitado invalido"},
    {toRetornoRegistroConfirmado, 76, "76-Pagador eletronico DDA"},
    {toRetornoRegistroConfirmado, 86, "86-Seu numero do documento invalido"},
    {toRetornoRegistroConfirmado, 89, "89-E-mail pagador nao enviado - titulo com debito automatico"},
    {toRetornoRegistroConfirmado, 90, "90-E-mail pagador nao enviado - titulo com cobranca sem registro"},
    // Entry rejected (occurrence 03): from code 07 on the manual's texts carry no code
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoRegistroRecusado, 3, "03-Codigo da ocorrencia invalida"},
    {toRetornoRegistroRecusado, 4, "04-Codigo de ocorrencia nao permitida para a carteira"},
    {toRetornoRegistroRecusado, 5, "05-Codigo de ocorrencia nao numerico"},
    {toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
    {toRetornoRegistroRecusado, 8, "Nosso numero duplicado"},
    {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
    {toRetornoRegistroRecusado, 10, "Carteira invalida"},
    {toRetornoRegistroRecusado, 13, "Identificacao da emissao do bloqueto invalida"},
    {toRetornoRegistroRecusado, 16, "Data de vencimento invalida"},
    {toRetornoRegistroRecusado, 18, "Vencimento fora do prazo de operacao"},
    {toRetornoRegistroRecusado, 20, "Valor do titulo invalido"},
    {toRetornoRegistroRecusado, 21, "Especie do titulo invalida"},
    {toRetornoRegistroRecusado, 22, "Especie nao permitida para a carteira"},
    {toRetornoRegistroRecusado, 24, "Data de emissao invalida"},
    {toRetornoRegistroRecusado, 28, "Codigo do desconto invalido"},
    {toRetornoRegistroRecusado, 38, "Prazo para protesto invalido"},
    {toRetornoRegistroRecusado, 44, "Agencia beneficiario nao prevista"},
    {toRetornoRegistroRecusado, 45, "Nome do pagador nao informado"},
    {toRetornoRegistroRecusado, 46, "Tipo/numero de inscricao do pagador invalidos"},
    {toRetornoRegistroRecusado, 47, "Endereco do pagador nao informado"},
    {toRetornoRegistroRecusado, 48, "CEP invalido"},
    {toRetornoRegistroRecusado, 50, "CEP irregular - banco correspondente"},
    {toRetornoRegistroRecusado, 63, "Entrada para titulo ja cadastrado"},
    {toRetornoRegistroRecusado, 65, "Limite excedido"},
    {toRetornoRegistroRecusado, 66, "Numero autorizacao inexistente"},
    {toRetornoRegistroRecusado, 68, "Debito nao agendado - erro nos dados de remessa"},
    {toRetornoRegistroRecusado, 69, "Debito nao agendado - pagador nao consta no cadastro de autorizante"},
    {toRetornoRegistroRecusado, 70, "Debito nao agendado - beneficiario nao autorizado pelo pagador"},
    {toRetornoRegistroRecusado, 71, "Debito nao agendado - beneficiario nao participa do debito automatico"},
    {toRetornoRegistroRecusado, 72, "Debito nao agendado - codigo de moeda diferente de R$"},
    {toRetornoRegistroRecusado, 73, "Debito nao agendado - data de vencimento invalida"},
    {toRetornoRegistroRecusado, 74, "Debito nao agendado - conforme seu pedido, titulo nao registrado"},
    {toRetornoRegistroRecusado, 75, "Debito nao agendado - tipo de numero de inscricao do debitado invalido"},
};

// Fee kinds of occurrence 28 (manual: "Motivos para o código de ocorrência 28 - Débito de Tarifas/Custas").
constexpr TZOVaCodigoTexto kTarifas[] = {
    {2, "02-Tarifa de permanência título cadastrado"},
    {3, "03-Tarifa de sustação/Excl Negativação"},
    {4, "04-Tarifa de protesto/Excl Negativação"},
    {5, "05-Tarifa de outras instruções"},
    {6, "06-Tarifa de outras ocorrências"},
    {8, "08-Custas de protesto"},
    {12, "12-Tarifa de registro"},
    {13, "13-Tarifa título pago no Bradesco"},
    {14, "14-Tarifa título pago compensação"},
    {15, "15-Tarifa título baixado não pago"},
    {16, "16-Tarifa alteração de vencimento"},
    {17, "17-Tarifa concessão abatimento"},
    {18, "18-Tarifa cancelamento de abatimento"},
    {19, "19-Tarifa concessão desconto"},
    {20, "20-Tarifa cancelamento desconto"},
    {21, "21-Tarifa título pago cics"},
    {22, "22-Tarifa título pago Internet"},
    {23, "23-Tarifa título pago term. gerencial serviços"},
    {24, "24-Tarifa título pago Pág-Contas"},
    {25, "25-Tarifa título pago Fone Fácil"},
    {26, "26-Tarifa título Déb. Postagem"},
    {27, "27-Tarifa impressão de títulos pendentes"},
    {28, "28-Tarifa título pago BDN"},
    {29, "29-Tarifa título pago Term. Multi Função"},
    {30, "30-Impressão de títulos baixados"},
    {31, "31-Impressão de títulos pagos"},
    {32, "32-Tarifa título pago Pagfor"},
    {33, "33-Tarifa reg/pgto - guichê caixa"},
    {34, "34-Tarifa título pago retaguarda"},
    {35, "35-Tarifa título pago Subcentro"},
    {36, "36-Tarifa título pago Cartão de Crédito"},
    {37, "37-Tarifa título pago Comp Eletrônica"},
    {38, "38-Tarifa título Baix. Pg. Cartório"},
    {39, "39-Tarifa título baixado acerto BCO"},
    {40, "40-Baixa registro em duplicidade"},
    {41, "41-Tarifa título baixado decurso prazo"},
    {42, "42-Tarifa título baixado Judicialmente"},
    {43, "43-Tarifa título baixado via remessa"},
    {44, "44-Tarifa título baixado rastreamento"},
    {45, "45-Tarifa título baixado conf. Pedido"},
    {46, "46-Tarifa título baixado protestado"},
    {47, "47-Tarifa título baixado p/ devolução"},
    {48, "48-Tarifa título baixado franco pagto"},
    {49, "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
    {50, "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
    {51, "51-Tarifa título transferido desconto"},
    {52, "52-Cobrado baixa manual"},
    {53, "53-Baixa por acerto cliente"},
    {54, "54-Tarifa baixa por contabilidade"},
    {55, "55-Tarifa tentativa cons deb aut"},
    {56, "56-Tarifa credito online"},
    {57, "57-Tarifa reg/pagto Bradesco Expresso"},
    {58, "58-Tarifa emissão Papeleta"},
    {59, "59-Tarifa fornec papeleta semi preenchida"},
    {60, "60-Acondicionador de papeletas (RPB)S"},
    {61, "61-Acond. De papelatas (RPB)s PERSONAL"},
    {62, "62-Papeleta formulário branco"},
    {63, "63-Formulário A4 serrilhado"},
    {64, "64-Fornecimento de softwares transmiss"},
    {65, "65-Fornecimento de softwares consulta"},
    {66, "66-Fornecimento Micro Completo"},
    {67, "67-Fornecimento MODEN"},
    {68, "68-Fornecimento de máquina FAX"},
    {69, "69-Fornecimento de máquinas óticas"},
    {70, "70-Fornecimento de Impressoras"},
    {71, "71-Reativação de título"},
    {72, "72-Alteração de produto negociado"},
    {73, "73-Tarifa emissão de contra recibo"},
    {74, "74-Tarifa emissão 2ª via papeleta"},
    {75, "75-Tarifa regravação arquivo retorno"},
    {76, "76-Arq. Títulos a vencer mensal"},
    {77, "77-Listagem auxiliar de crédito"},
    {78, "78-Tarifa cadastro cartela instrução permanente"},
    {79, "79-Canalização de Crédito"},
    {80, "80-Cadastro de Mensagem Fixa"},
    {81, "81-Tarifa reapresentação automática título"},
    {82, "82-Tarifa registro título déb. Automático"},
    {83, "83-Tarifa Rateio de Crédito"},
    {84, "84-Emissão papeleta sem valor"},
    {85, "85-Sem uso"},
    {86, "86-Cadastro de reembolso de diferença"},
    {87, "87-Relatório fluxo de pagto"},
    {88, "88-Emissão Extrato mov. Carteira"},
    {89, "89-Mensagem campo local de pagto"},
    {90, "90-Cadastro Concessionária serv. Publ."},
    {91, "91-Classif. Extrato Conta Corrente"},
    {92, "92-Contabilidade especial"},
    {93, "93-Realimentação pagto"},
    {94, "94-Repasse de Créditos"},
    {95, "95-Tarifa reg. pagto outras mídias"},
    {96, "96-Tarifa Reg/Pagto - Net Empresa"},
    {97, "97-Tarifa título pago vencido"},
    {98, "98-TR Tít. Baixado por decurso prazo"},
    {99, "99-Arquivo de Bolsa"},
    {100, "100-Remessa Rateio de Crédito"},
    {101, "101-Emissão Papeleta de arrecadação"},
    {102, "102-Baixa de título por decurso de prazo"},
    {103, "103-Tarifa Cobrança Sem Registro"},
    {104, "104-Tarifa e-mail Cobrança Ativa Eletrônica"},
    {105, "105-Tarifa SMS Cobrança Ativa Eletrônica"},
    {106, "106-Tarifa Entrada Negativação"},
    {107, "107-Tarifa Exclusão Negativação"},
    {110, "110-Tarifa reg/pagto Bradesco Expresso"},
};

} // namespace

// Gives code outside this file access to the fee texts, which are local to it. The result points
// at a string literal, so the caller must not free it. It is null for a code without a row, such
// as 7 or 108, and must be checked before it is made into a string.
const char *ZOVaTarifaBradesco(int codigo)
{
    return ZOVaProcurarTexto(kTarifas, codigo);
}

TZOVaBancoBradesco::TZOVaBancoBradesco(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "BRADESCO";
    // Eleven is also the width given to the nosso número in the free field, in the CNAB 400 detail
    // and in segment P; the four belong together.
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 84;
    fpLayoutVersaoLote = 42;
    fpDensidadeGravacao = "06250";
    fpModuloMultiplicadorInicial = 0;
    // The same final weight that TZOVaBancoBic sets by hand for its Bradesco digit, so the two
    // classes weigh the number alike.
    fpModuloMultiplicadorFinal = 7;
    fpCodParametroMovimento = "MX";
}

// Hands out a reference to a constant of this file, which lives as long as the program; the caller
// can keep it and copies nothing.
const TZOVaTabelasOcorrencia &ZOVaOcorrenciasRetornoBradesco()
{
    return kRetorno;
}

// The span covers a static array, so it stays valid after the call and follows the table's length
// when rows are added.
std::span<const TZOVaCodigoTipo> ZOVaInstrucoesRemessaBradesco()
{
    return kRemessaParaTipo;
}

// Looks in the layout's own table first and in the common one next. Code 24 gives "24-Retirada de
// Cartório e Manutenção em Carteira" with e240 and "24-Entrada Rejeitada por CEP Irregular"
// without it, while code 6 gives the common text both times. A code known only to the other
// layout, such as 36 without e240, gives null.
const char *ZOVaTextoOcorrenciaBradesco(int codigo, bool e240)
{
    // The span has to be named in one branch because the two arrays differ in length: the
    // conditional operator needs one common type, and kTexto400 then converts to it.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    return texto ? texto : ZOVaProcurarTexto(kTextoComum, codigo);
}

// Only reads the result, so the caller must have set the document and run Calcular on `modulo`
// beforehand. For remainder 1 the subtraction from 11 would give 10, which does not fit the single
// position of the digit; that is the case "P" stands for.
std::string ZOVaDigitoNossoNumeroBradesco(const TZOVaCalcDigito &modulo)
{
    // Bradesco's nosso-número digit: remainder 1 gives "P" (manual "Cálculo do dígito do nosso número").
    if (modulo.ModuloFinal() == 1)
        return "P";
    const int d = modulo.DigitoFinal(); // 0 to 9 for modulo 11
    // A value from 0 to 9 is built directly as one character, so 7 gives "7". Anything else is
    // written out in full rather than turned into a wrong character.
    return d >= 0 && d <= 9 ? std::string(1, char('0' + d)) : std::to_string(d);
}

// Builds 4 + 2 + 11 + 7 + 1 = 25 characters, the size of the free field in a boleto's barcode.
// Agency 1234, wallet 09, number 23045000123 and account 1234567 give "1234092304500012312345670".
// The wallet is the one part copied without a width check, so the caller must pass exactly two
// characters.
std::string ZOVaCampoLivreBradesco(const TZOVaCedente &c, std::string_view carteira, std::string_view nossoNumero)
{
    return CnabIdentificador("Agência", c.Agencia(), 4) + std::string(carteira) +
           CnabIdentificador("Nosso Número", nossoNumero, 11) + CnabIdentificador("Conta", c.Conta(), 7) + "0";
}

// Reads the state left in fpModulo by the last calculation, so it has a meaning only right after
// one. Sharing the rule with TZOVaBancoBic keeps the "P" case the same in both.
std::string TZOVaBancoBradesco::ConverterDigitoModuloFinal() const
{
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

// The title number fills the eleven positions by itself, whereas TZOVaBancoBic composes them from
// three values. The title's wallet is passed as it is held and so has to be two characters long.
std::string TZOVaBancoBradesco::DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const
{
    return ZOVaCampoLivreBradesco(Cedente(), t.Carteira(), t.NossoNumero());
}

// The layout comes from the boleto's LayoutRemessa setting and not from the file being read, so
// the setting must match the return. Code 15 is toRetornoBaixadoFrancoPagamento with c240 and
// toRetornoLiquidadoEmCartorio otherwise. An unlisted code becomes toRetornoOutrasOcorrencias.
TZOVaTipoOcorrencia TZOVaBancoBradesco::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

// The reverse of CodOcorrenciaToTipo under the same layout setting: toRetornoRetiradoDeCartorio
// gives "24" for CNAB 240 and "34" for CNAB 400. A type without a row in the tables of the layout
// gives "02", padded to two digits like the others.
std::string TZOVaBancoBradesco::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoBradesco::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes through the code because the texts are not keyed by type. Both steps read the same
    // LayoutRemessa, so the code is looked up in the text table of the layout that produced it.
    const char *texto =
        ZOVaTextoOcorrenciaBradesco(StrToIntDef(TipoOCorrenciaToCod(t), 0), Boleto().LayoutRemessa == c240);
    // The lookup can return null, and building a std::string from a null pointer is undefined
    // behaviour.
    return texto ? texto : "";
}

// The same reason number means different things under different occurrences: 15 is "15-Titulo pago
// com cheque" for a settlement and "15-Tarifa título baixado não pago" for a fee. That is why
// kMotivos is searched by type and number together.
std::string TZOVaBancoBradesco::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // Fees have a table of their own, since kMotivos has no rows for toRetornoDebitoTarifas;
    // without this branch a fee code would end up in the generic text.
    const char *texto =
        t == toRetornoDebitoTarifas ? ZOVaProcurarTexto(kTarifas, motivo) : ZOVaProcurarMotivo(kMotivos, t, motivo);
    return texto ? texto : ZOVaOutrosMotivos(motivo);
}

// An unlisted code counts as a registration, which also covers code 1, for which the table has no
// row. It does not look at the layout, unlike TipoOcorrenciaToCodRemessa.
TZOVaTipoOcorrencia TZOVaBancoBradesco::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kRemessaParaTipo, codigo).value_or(toRemessaRegistrar);
}

// Both detail builders take their movement code from here. The layout matters:
// toRemessaCancelarInstrucaoProtesto is "11" in CNAB 240 and "19" in CNAB 400. A registration has
// no row in either table and gets its "01" from the default.
std::string TZOVaBancoBradesco::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const
{
    const bool e240 = Boleto().LayoutRemessa == TZOVaLayoutRemessa::c240;
    // With the span type named, the expression still compiles when the two tables have different
    // lengths, so rows can be added to one without touching the other.
    const auto c = ZOVaProcurarCodigo(e240 ? std::span<const TZOVaCodigoTipo>(kRemessa240) : kRemessa400, t);
    return CnabZeros(c.value_or(1), 2);
}

// The digit comes from CalcularDigitoVerificador and can be the letter "P", so the printed number
// is not purely numeric.
std::string TZOVaBancoBradesco::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

namespace
{

// A fixed fine as the rate in hundredths of a percent (basis points) of the document amount, rounded down.
int64_t TaxaMultaFixa(const TZOVaTitulo &t, int64_t &multa, int64_t &documento)
{
    // For a fixed fine PercentualMulta holds an amount of money and not a rate. Both amounts are
    // handed back in cents so that RegistroTransacao400 can compare the fine with what the rate
    // yields.
    multa = CnabCentavos(Currency::fromDouble(t.PercentualMulta));
    documento = CnabCentavos(t.ValorDocumento());
    // The multiplication comes first so that the integer division loses only the fraction of a
    // hundredth: a fine of 5,00 on 300,00 is 500 * 10000 / 30000 = 166, or 1,66%. A document of
    // zero gives 0 instead of a division by zero, and so does a fine that is zero or negative.
    return documento > 0 && multa > 0 ? multa * 10000 / documento : 0;
}

} // namespace

// The warnings belong to a single remittance. Without the clearing, those of the previous one
// would still be in the list when the next is generated.
void TZOVaBancoBradesco::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    fAvisosRemessa.Clear();
}

// Gives the fine as a percentage whichever way the title holds it. A rate is returned unchanged; a
// fixed amount goes through TaxaMultaFixa, whose 166 hundredths become 1.66.
double TZOVaBancoBradesco::ConverterMultaPercentual(const TZOVaTitulo &t) const
{
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    // Filled by TaxaMultaFixa before it reads them; their values are not needed here, only the
    // rate.
    int64_t multa, documento;
    return double(TaxaMultaFixa(t, multa, documento)) / 100.0;
}

// Adds the title's detail and, when the title has messages to send, a second record after it.
// EscreverTransacao400 follows the same steps for a file, so a change in one belongs in the other
// too.
void TZOVaBancoBradesco::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    // RegistroTransacao400 fills these two and InstrucoesCNAB400 takes them over, so the message
    // record carries the same number and digit as its detail.
    std::string nn, dv;
    // The record's own number is one more than the lines already present: with only the header in
    // the list, Count() is 1 and the detail gets 2.
    RegistroTransacao400(t, int64_t(aRemessa.Count()) + 1, r, nn, dv);
    aRemessa.Add(r.FimMaiusculas());
    // Has to come after the Add: Count() now equals the number of the detail just written, and the
    // message record's numbering starts from that value. Called earlier, it would receive a number
    // one lower.
    std::string mensagem = InstrucoesCNAB400(t, int(aRemessa.Count()), nn, dv);
    if (!mensagem.empty())
    {
        // The message is a plain string and does not pass through FimMaiusculas as the detail did,
        // so it is put in capitals separately.
        CnabMaiusculas(mensagem);
        aRemessa.Add(std::move(mensagem));
    }
}

// Writes the same records as GerarRegistroTransacao400, but straight into the file object, where
// Registros() takes the place of the list's Count().
void TZOVaBancoBradesco::EscreverTransacao400(TZOVaTitulo &t, TZOVaArquivoCnab &arquivo)
{
    TZOVaRegistroCNAB r(400);
    std::string nn, dv;
    RegistroTransacao400(t, int64_t(arquivo.Registros()) + 1, r, nn, dv);
    arquivo.AcrescentarMaiusculas(r);
    // Reads Registros() again instead of keeping the earlier value, because the detail appended
    // just above has to be included in the count.
    std::string mensagem = InstrucoesCNAB400(t, int(arquivo.Registros()), nn, dv);
    if (!mensagem.empty())
    {
        CnabMaiusculas(mensagem);
        arquivo.Acrescentar(mensagem);
    }
}

// The trailer's number is the count of records so far plus one, so it must be written after the
// last title; a record appended later would be given a number already used or passed.
void TZOVaBancoBradesco::EscreverTrailler400(TZOVaArquivoCnab &arquivo)
{
    TZOVaRegistroCNAB r(400);
    RegistroTrailler400(r, int64_t(arquivo.Registros()) + 1);
    arquivo.Acrescentar(r.Fim());
}

// Fills one detail of 400 positions without appending it, which lets the list and the file variant
// share it. The caller supplies the sequence number and receives nn and dv for the message record.
// It can also add a warning to fAvisosRemessa, so calling it twice for a title would repeat that
// warning.
void TZOVaBancoBradesco::RegistroTransacao400(TZOVaTitulo &t, int64_t sequencia, TZOVaRegistroCNAB &r, std::string &nn,
                                              std::string &dv)
{
    const TZOVaCedente &c = Cedente();
    // Runs before anything is written because it supplies nn and dv, which the callers pass in as
    // empty strings and which the record uses further down.
    ValidaNossoNumeroResponsavel(nn, dv, t);
    const TZOVaSacado &s = t.Sacado;
    // Bradesco's CNAB 400 carries the fine only as a rate (067-070, two decimals); a fixed fine is sent as the
    // rate it is of the document amount, rounded down, and a fine the rate cannot carry to the cent is logged.
    const double multa = ConverterMultaPercentual(t);
    // Only a fixed fine can lose value on its way to a rate; a title that already holds a rate
    // needs no check.
    if (t.MultaValorFixo && t.PercentualMulta > 0)
    {
        int64_t fixa, documento;
        const int64_t taxa = TaxaMultaFixa(t, fixa, documento);
        // The fine in cents that the rounded rate gives, with 5000 added so that the division
        // rounds to the nearest cent. For 300,00 at 1,66% it is (30000 * 166 + 5000) / 10000 =
        // 498, or 4,98.
        const int64_t cobrada = (documento * taxa + 5000) / 10000;
        // A fine of 5,00 on 300,00 comes back as 4,98 and is logged. One of 6,00 is exactly 2,00%,
        // comes back as 600 cents and is not. The record is sent in both cases; the warning does
        // not stop the remittance.
        if (cobrada != fixa)
            fAvisosRemessa.Add("Multa de R$ " + Currency::fromRaw(fixa * 100).toText(2, ',', '.') + " do título " +
                               t.Identificacao() + " enviada como " + Currency::fromRaw(taxa * 100).toText(2, ',') +
                               "% (R$ " + Currency::fromRaw(cobrada * 100).toText(2, ',', '.') +
                               "): o layout CNAB 400 só leva a taxa com duas casas");
    }
    // Being static, it is worked out once, on the first call, and not for each title.
    static const TDateTime k2000 = EncodeDate(2000, 1, 1); // discount dates before it are not sent
    // Used twice below, in positions 109-110 and as input to InstrucoesProtesto, so that the
    // instructions agree with the movement being sent.
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The fields are positional and add up to 400. DefineTipoBoleto has to supply one character,
    // InstrucoesProtesto four and DefineTipoSacado two, or what follows shifts. The fine flag at
    // 66 depends on PercentualMulta, while the rate at 67-70 is the converted one: 1.66 is written
    // as "0166". A discount date before 2000 is replaced by an empty date, and only the first line
    // of the title's messages is sent.
    r.Texto("1")
        .Repete('0', 19)
        .Texto("0")
        .Zeros(CnabNumero(t.Carteira()), 3)
        .Identificador("Agência", c.Agencia(), 5)
        .Identificador("Conta", c.Conta(), 7)
        .Zeros(TrimView(c.ContaDigito), 1)
        .Brancos(t.SeuNumero, 25)
        .Texto("000")
        .Texto(t.PercentualMulta > 0 ? "2" : "0")
        .Zeros(CnabCentesimos(multa), 4)
        .Identificador("Nosso Número", nn, 11)
        .Zeros(dv, 1)
        .Valor(t.ValorDescontoAntDia, 10)
        .Texto(DefineTipoBoleto(t))
        .Espacos(1)
        .Espacos(10)
        .Espacos(1)
        .Texto("2")
        .Espacos(2)
        .Texto(codRemessa)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 8)
        .Brancos(DefineEspecieDoc(t), 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(InstrucoesProtesto(t, codRemessa))
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto >= k2000 ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(DefineTipoSacado(t))
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos({s.Logradouro, " ", s.Numero, " ", s.Complemento}, 40)
        .Espacos(12)
        .BrancosDigitos(s.CEP, 8) // the eight digits: a stored "80010-000" would lose its last digit
        .Brancos(t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string(), 60)
        .Zeros(sequencia, 6);
}

// Produces the title's three records of 240 positions, segments P, Q and R, as one joined string.
// P holds the charge itself, Q the payer, R the fine. Nothing is returned if one of them raises an
// exception.
std::string TZOVaBancoBradesco::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Room for three records per title: index 0 numbers its segments 1 to 3 and index 1 numbers
    // them 4 to 6. A segment that is added, or sent only for some titles, would require another
    // way of counting, or numbers would repeat or be skipped.
    const int base = IndiceTitulo(t) * 3;
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string respons = DefineResponsEmissao();
    // Both the date and the number of days are required, so a protest date without days is sent as
    // no protest.
    const bool protesto = t.DataProtesto().value() > 0 && t.DiasDeProtesto() > 0;
    // A write-off date on or before the due date is ignored; this also keeps the day count below
    // from being zero or negative in whole-day dates.
    const bool baixa = t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento();
    // Writes positions 1 to 17, the same in the three segments except for the sequence number and
    // the segment letter. The bank number comes from fpNumero and the batch is fixed at "0001".
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Zeros(fpNumero, 3).Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(codRemessa);
    };

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // Brings the record from position 18 to 240. Interest and discount amounts that are not
    // positive go out as zero, and an empty SeuNumero is replaced by the document number. Without
    // a protest the code is "3" with zero days. With a write-off the days are the difference of
    // the whole day numbers: 30 days after the due date gives "1" and "030"; otherwise "2" and
    // "000" are sent. That field has three positions, so it holds at most 999 days.
    p.Identificador("Agência", c.Agencia(), 5)
        .Texto(DefineCampoDigitoAgencia())
        .Identificador("Conta", c.Conta(), 12)
        .Zeros(c.ContaDigito, 1)
        .Espacos(1)
        .Zeros(t.Carteira(), 3)
        .Texto("00000")
        .Identificador("Nosso Número", t.NossoNumero(), 11)
        .Texto(CalcularDigitoVerificador(t))
        .Texto(DefineCaracTitulo(t))
        .Texto("1")
        .Texto("1")
        .Texto(respons)
        .Texto(respons)
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Texto("0")
        .Brancos(DefineEspecieDoc(t), 2)
        .Texto(DefineAceite(t))
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(DefineCodigoMoraJuros(t))
        .Texto(DefineDataMoraJuros(t, "ddmmyyyy"))
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto(DefineCodigoDesconto(t))
        .Texto(DefineDataDesconto(t, "ddmmyyyy"))
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25)
        .Texto(protesto ? DefineTipoDiasProtesto(t) : "3")
        .Zeros(protesto ? ZOVaDiasProtesto(t.DiasDeProtesto(), fpNome) : 0, 2)
        .Texto(baixa ? "1" : "2")
        .Zeros(baixa ? int64_t(t.DataBaixa.value()) - int64_t(t.Vencimento().value()) : 0, 3)
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    // Punctuation is removed before the split: "80010-000" becomes "80010000" and is sent as
    // "80010" and "000". Cutting the text as typed would put the hyphen at the break.
    const std::string cep = OnlyNumber(s.CEP);
    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    // A payer that is not pJuridica is sent as "1". The prefix of the postal code is its first
    // five digits and the suffix its last three; the std::min keeps the start position from going
    // below zero, and so wrapping round, when fewer than three digits are present. From position
    // 154 on the values are fixed, so the title's guarantor does not appear in this segment.
    q.Texto(s.Pessoa == pJuridica ? "2" : "1")
        .ZerosDigitos(s.CNPJCPF, 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos({s.Logradouro, " ", s.Numero, " ", s.Complemento}, 40)
        .Brancos(s.Bairro, 15)
        .Zeros(std::string_view(cep).substr(0, 5), 5)
        .Brancos(std::string_view(cep).substr(cep.size() - std::min<size_t>(cep.size(), 3)), 3)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Texto("0")
        .Repete('0', 15)
        .Espacos(40)
        .Texto("000")
        .Espacos(20)
        .Espacos(8);

    TZOVaRegistroCNAB r(240);
    inicio(r, 3, "R");
    // The two discount groups at the start are fixed zeros. The fine is written from
    // PercentualMulta as held, without the conversion to a rate that the CNAB 400 detail needs:
    // 2.00 becomes 200 in fifteen positions, whether it is an amount or a rate. DefineCodigoMulta
    // and DefineDataMulta supply the code and the eight-character date before it.
    r.Texto("0")
        .Repete('0', 8)
        .Repete('0', 15)
        .Texto("0")
        .Repete('0', 8)
        .Repete('0', 15)
        .Texto(DefineCodigoMulta(t))
        .Texto(DefineDataMulta(t, "ddmmyyyy"))
        .Zeros(t.PercentualMulta > 0 ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Espacos(40)
        .Espacos(40)
        .Espacos(20)
        .Repete('0', 8)
        .Texto("000")
        .Texto("00000")
        .Espacos(1)
        .Repete('0', 12)
        .Espacos(1)
        .Espacos(1)
        .Texto("3")
        .Espacos(9);
    // The order of the arguments has to follow the sequence numbers 1, 2 and 3 given to the
    // segments above.
    return CnabJuntar(p, q, r);
}
