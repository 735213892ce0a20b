// ZOVaBancoBrasil400.cpp - Banco do Brasil (001): CNAB 400 records and readers and the occurrence and reason
// tables ("Layout de Arquivo Retorno/Remessa CNAB 400", Banco do Brasil, convênios de 6 e 7 posições).
#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBrasil.h"

namespace
{

// ----- return occurrences --------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {50, toRetornoChequePendenteCompensacao},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// Several numbers mean something else than in CNAB 240: 5 is a settlement without registration
// here and a portfolio transfer there, 20 is a debit to account here and a suspended protest
// there. Codes 24 and 97 both read as toRetornoProtestoSustado.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {97, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
    {96, toRetornoDespesasProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Codes with one meaning in both layouts. None of them is repeated in kRetorno240 or kRetorno400,
// so it does not matter which table is searched first; a code whose meaning splits by layout has
// to leave this list and go into both others.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},   {6, toRetornoLiquidado},
    {9, toRetornoBaixaAutomatica},      {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},  {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio},   {44, toRetornoChequeDevolvido},
};

// Member to code: not the exact inverse of the tables above (the bank writes 97 for the suspension expenses).
constexpr TZOVaCodigoTipo kCodigo240[] = {
    {30, toRetornoAlteracaoDadosRejeitados},
    {27, toRetornoAlteracaoUsoCedente},
    {9, toRetornoBaixaAutomatica},
    {15, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {50, toRetornoChequePendenteCompensacao},
    {28, toRetornoDebitoTarifas},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoSemRegistro},
    {29, toRetornoOcorrenciasDoSacado},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado},
    {24, toRetornoRetiradoDeCartorio},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// Searched by member, so each member may stand only once, while a code may repeat.
// toRetornoDespesasSustacaoProtesto has its 97 here although reading a 97 gives another member, so
// a code read and written back need not stay the same.
constexpr TZOVaCodigoTipo kCodigo400[] = {
    {34, toRetornoAlterarDataDesconto},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {10, toRetornoBaixaSolicitada},
    {46, toRetornoChequePendenteCompensacao},
    {3, toRetornoComandoRecusado},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {32, toRetornoDescontoCancelado},
    {31, toRetornoDescontoConcedido},
    {33, toRetornoDescontoRetificado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {22, toRetornoEnderecoSacadoAlterado},
    {25, toRetornoJurosDispensados},
    {15, toRetornoLiquidadoEmCartorio},
    {8, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {5, toRetornoLiquidadoSemRegistro},
    {28, toRetornoManutencaoTituloVencido},
    {21, toRetornoNomeSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// toRetornoRegistroConfirmado has no row because it needs none: TipoOCorrenciaToCod falls back to
// 2, which is its code.
constexpr TZOVaCodigoTipo kCodigoComum[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {9, toRetornoBaixaAutomatica},
    {44, toRetornoChequeDevolvido},
    {23, toRetornoEntradaEmCartorio},
    {6, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {11, toRetornoTituloEmSer},
    {14, toRetornoVencimentoAlterado},
};

// The order of the three tables is fixed: CNAB 240, CNAB 400, then the common one. A flag that is
// true for CNAB 240 picks between the first two at each lookup.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};
constexpr TZOVaTabelasOcorrencia kCodigo{kCodigo240, kCodigo400, kCodigoComum};

// Keyed by the bank's code, not by the member, so a text is reached only after the member has been
// turned into its code. Each text repeats its code in front, and the key and that prefix have to
// be changed together.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
};

// The same number can carry another text than in kTexto240: 15 is a settlement at the notary here
// and "Franco de Pagamento" there. Codes 7, 8 and 10 have a text in this list only.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {28, "28-Manutenção de titulo vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// The way back from the movement codes that GerarRegistroTransacao400 writes. That method writes
// 10 for two kinds, so a 10 read here comes back as toRemessaCancelarInstrucaoProtestoBaixa for
// both. These are CNAB 400 numbers: 31 is other occurrences here, while CodigoMovimento240 uses it
// for dispensing interest.
constexpr TZOVaCodigoTipo kRemessaParaTipo[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
    {40, toRemessaAlterarModalidade},
};

// ----- reason texts, grouped by the occurrence they explain ----------------------------------------------------

// Payment channel of settlements and automatic write-offs (CNAB 240).
constexpr TZOVaCodigoTexto kCanalLiquidacao[] = {
    {1, "01-Por saldo"},
    {2, "02-Parcial"},
    {3, "03-No proprio banco"},
    {4, "04-Compensacao eletronica"},
    {5, "05-Compensacao convencional"},
    {6, "06-Por meio eletronico"},
    {7, "07-Apos feriado local"},
    {8, "08-Em cartorio"},
    {9, "09-Comandada banco"},
    {10, "10-Comandada cliente arquivo"},
    {11, "11-Comandada cliente on-line"},
    {12, "12-Decurso prazo - cliente"},
    {13, "13-Decurso prazo - banco"},
    {30, "30-Liquidação no Guichê de Caixa em cheque"},
    {99, "99-Liquidado por agendamento"},
};

// Used for both layouts, since CodMotivoRejeicaoToDescricao picks it by the occurrence alone. The
// same holds for the inclusion list that follows.
constexpr TZOVaCodigoTexto kExclusaoNegativacao[] = {
    {1, "01-Exclusão cancelada"},
    {2, "02-Negativação excluída no agente negativador"},
    {3, "03-Negativação excluída - devolução pelos correios"},
    {4, "04-Negativação excluída - data de ocorrência decursada"},
    {5, "05-Negativação excluída - determinação judicial"},
    {6, "06-Negativação excluída - contestação do interessado"},
    {7, "07-Negativação excluída - carta não retornou do correio"},
    {8, "08-Exclusão negativação recusada - registro inexistente"},
    {15, "09-Exclusão negativação recusada - motivos diversos"},
};

// The numbers overlap with those of the exclusion list but mean other things: 3 is a cancelled
// inclusion here and an exclusion after a returned letter there. The occurrence, 85 or 86,
// therefore has to be known before the reason can be worded.
constexpr TZOVaCodigoTexto kInclusaoNegativacao[] = {
    {1, "01-Negativação aceita no BB"},
    {2, "02-Negativação aceita no agente negativador"},
    {3, "03-Inclusão cancelada"},
    {4, "04-Negativação recusada - pagador menor de idade"},
    {5, "05-Negativação recusada - espécie do boleto não permitida"},
    {6, "06-Negativação recusada - beneficiário não é PJ"},
    {7, "07-Negativação recusada - moeda do boleto não é Real"},
    {8, "08-Negativação recusada - endereço do pagador inválido"},
    {9, "09-Negativação recusada pelo agente negativado"},
    {10, "10-Negativação recusada - situação do boleto não permite NGTV"},
    {11, "11-Negativação recusada - cadastro do benef. desatualizado"},
    {12, "12-Negativação recusada - boleto inexistente"},
    {13, "13-Negativação recusada - pagador não identificado"},
    {14, "14-Recusa de tarifação de negativação"},
    {15, "15-Negativação recusada - motivos diversos"},
};

// CodMotivoRejeicaoToDescricao uses these for the tariff debit of CNAB 240 and not for CNAB 400.
// Other banks reach them through TextoMotivo.
constexpr TZOVaCodigoTexto kTarifas[] = {
    {1, "01-Tarifa de Extrato de Posição"},
    {2, "02-Tarifa de Manutenção de Título Vencido"},
    {3, "03-Tarifa de Sustação"},
    {4, "04-Tarifa de Protesto"},
    {5, "05-Tarifa de Outras Instruções"},
    {6, "06-Tarifa de Outras Ocorrências"},
    {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, "08-Custas de Protesto"},
    {9, "09-Custas de Sustação de Protesto"},
    {10, "10-Custas de Cartório Distribuidor"},
    {11, "11-Custas de Edital"},
    {12, "12-Tarifa Sobre Devolução de Título Vencido"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Tarifa Sobre Rateio de Crédito"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
    {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// Entry rejected (CNAB 240): the FEBRABAN rejection reasons as the bank words them.
constexpr TZOVaCodigoTexto kEntradaRejeitada[] = {
    {1, "01-Codigo do banco invalido"},
    {2, "02-Codigo do registro detalhe invalido"},
    {3, "03-Codigo do segmento invalido"},
    {4, "04-Codigo do movimento nao permitido para carteira"},
    {5, "05-Codigo de movimento invalido"},
    {6, "06-Tipo/numero de inscricao do cedente invalidos"},
    {7, "07-Agencia/Conta/DV invalido"},
    {8, "08-Nosso numero invalido"},
    {9, "09-Nosso numero duplicado"},
    {10, "10-Carteira invalida"},
    {11, "11-Forma de cadastramento do titulo invalido"},
    {12, "12-Tipo de documento invalido"},
    {13, "13-Identificacao da emissao do bloqueto invalida"},
    {14, "14-Identificacao da distribuicao do bloqueto invalida"},
    {15, "15-Caracteristicas da cobranca incompativeis"},
    {16, "16-Data de vencimento invalida"},
    {17, "17-Data de vencimento anterior a data de emissao"},
    {18, "18-Vencimento fora do prazo de operacao"},
    {19, "19-Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "20-Valor do titulo invalido"},
    {21, "21-Especie do titulo invalida"},
    {22, "22-Especie nao permitida para a carteira"},
    {23, "23-Aceite invalido"},
    {24, "24-Data da emissao invalida"},
    {25, "25-Data da emissao posterior a data"},
    {26, "26-Codigo de juros de mora invalido"},
    {27, "27-Valor/Taxa de juros de mora invalido"},
    {28, "28-Codigo do desconto invalido"},
    {29, "29-Valor do desconto maior ou igual ao valor do titulo "},
    {30, "30-Desconto a conceder nao confere"},
    {31, "31-Concessao de desconto - ja existe desconto anterior"},
    {32, "32-Valor do IOF invalido"},
    {33, "33-Valor do abatimento invalido"},
    {34, "34-Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "35-Abatimento a conceder nao confere"},
    {36, "36-Concessao de abatimento - ja existe abatimento anterior"},
    {37, "37-Codigo para protesto invalido"},
    {38, "38-Prazo para protesto invalido"},
    {39, "39-Pedido de protesto nao permitido para o titulo"},
    {40, "40-Titulo com ordem de protesto emitida"},
    {41, "41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "42-Codigo para baixa/devolucao invalido"},
    {43, "43-Prazo para baixa/devolucao invalido"},
    {44, "44-Codigo da moeda invalido"},
    {45, "45-Nome do sacado nao informado"},
    {46, "46-Tipo/numero de inscricao do sacado invalidos"},
    {47, "47-Endereco do sacado nao informado"},
    {48, "48-CEP invalido"},
    {49, "49-CEP sem praca de cobranca (nao localizado)"},
    {50, "50-CEP referente a um banco correspondente"},
    {51, "51-CEP incompativel com a unidade da federacao"},
    {52, "52-Unidade da federacao invalida"},
    {53, "53-Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "54-Sacador/Avalista nao informado"},
    {55, "55-Nosso numero no banco correspondente nao informado"},
    {56, "56-Codigo do banco correspondente nao informado"},
    {57, "57-Codigo da multa invalido"},
    {58, "58-Data da multa invalida"},
    {59, "59-Valor/Percentual da multa invalido"},
    {60, "60-Movimento para titulo nao cadastrado"},
    {61, "61-Alteracao da agencia cobradora/dv invalida"},
    {62, "62-Tipo de impressao invalido"},
    {63, "63-Entrada para titulo ja cadastrado"},
    {64, "64-Numero da linha invalido"},
    {65, "65-Codigo do banco para debito invalido"},
    {66, "66-Agencia/conta/DV para debito invalido"},
    {67, "67-Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "88-Arquivo em duplicidade"},
    {99, "99-Contrato inexistente"},
};

// None of these codes is also in kCanalLiquidacao, so for an automatic write-off in CNAB 240 the
// two lists add up: 9 is worded from the channel list and 14 from this one. A code put in both
// would take its text from here.
constexpr TZOVaCodigoTexto kMotivoBaixa[] = {
    {0, "00-Solicitada pelo cliente"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {18, "18-Por alteração de carteira"},
    {19, "19-Débito automático"},
    {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"},
    {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"},
    {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"},
    {51, "51-Acerto"},
    {90, "90-Baixa automática"},
};

// How a confirmed entry reached the bank. In CNAB 240 these texts take the place of the general
// reason text; a code not listed keeps the general one.
constexpr TZOVaCodigoTexto kCanalEntrada[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};

// Command rejected (CNAB 400, "Motivos de recusa").
constexpr TZOVaCodigoTexto kComandoRecusado[] = {
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {3, "03-Valor dos juros por um dia inválido"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {6, "06-Espécie de valor variável inválido"},
    {7, "07-Prefixo da agência usuária inválido"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {10, "10-Fora do prazo"},
    {11, "11-Inexistência de margem para desconto"},
    {12, "12-O banco não tem agência na praça do sacado"},
    {13, "13-Razões cadastrais"},
    {14, "14-Sacado interligado com o sacador"},
    {15, "15-Titulo sacado contra órgão do Poder Público"},
    {16, "16-Titulo preenchido de forma irregular"},
    {17, "17-Titulo rasurado"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {19, "19-Código do cedente inválido"},
    {20, "20-Nome/endereço do cliente não informado"},
    {21, "21-Agência encarregada da cobrança inválida"},
    {22, "22-Número da conta não informado"},
    {23, "23-Faixa nosso número excedida"},
    {24, "24-Valor do abatimento inválido"},
    {25, "25-Número do cliente inválido"},
    {26, "26-Número do contrato inválido"},
    {27, "27-Data de emissão inválida"},
    {28, "28-Data de operação inválida"},
    {29, "29-Código de protesto inválido"},
    {30, "30-Número de dias para protesto inválido"},
    {31, "31-Nosso número e número do título divergentes"},
    {32, "32-Tipo de cobrança inválido"},
    {33, "33-Nosso número já existente"},
    {34, "34-Tipo de moeda inválido"},
    {35, "35-Valor do IOF inválido"},
    {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {63, "63-DV do nosso número inválido"},
    {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {67, "66-Título/carne rejeitado"},
    {73, "73–Numero do controle do participante inválido"},
    {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, "80-Nosso número inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// The CNAB 400 counterpart of kCanalLiquidacao, with other meanings for the same numbers: reason 3
// is settlement by balance here and payment at the bank itself there.
constexpr TZOVaCodigoTexto kLiquidacao400[] = {
    {1, "01-Liquidação normal"},
    {2, "02-Liquidação parcial"},
    {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"},
    {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"},
    {9, "09-Liquidação em cartório"},
};

// Reasons that come with a change of collection type (occurrence 72) in CNAB 400. Code 0 is a real
// reason with a text of its own, not a sign of an empty field.
constexpr TZOVaCodigoTexto kTipoCobranca400[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};

// The membership test for occurrence kinds, so that one reason list can serve several of them in a
// single condition.
bool Um(TZOVaTipoOcorrencia t, std::initializer_list<TZOVaTipoOcorrencia> l)
{
    return std::find(l.begin(), l.end(), t) != l.end();
}

} // namespace

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoBrasil::CodOcorrenciaToTipo(int codigo) const
{
    // The layout comes from LayoutRemessa, also while a return is read, so it must match the file:
    // code 5 gives a portfolio transfer under c240 and a settlement without registration
    // otherwise. A code in neither the layout's table nor the common one becomes
    // toRetornoOutrasOcorrencias.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoBrasil::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The code is two digits wide, so 9 becomes "09". A kind without a row gets "02".
    return CnabZeros(ZOVaProcurarCodigo(kCodigo, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoBrasil::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from the member to its code and from the code to the text, both for the current layout.
    // A change in the kCodigo tables therefore changes the description too.
    const char *texto =
        TextoOcorrencia(Boleto().LayoutRemessa == TZOVaLayoutRemessa::c240, StrToIntDef(TipoOCorrenciaToCod(t), 0));
    // A code without a text gives a null pointer, from which a std::string must not be built, so
    // it becomes an empty text here.
    return texto ? texto : "";
}

const char *TZOVaBancoBrasil::TextoOcorrencia(bool e240, int codigo)
{
    // The two tables differ in length and so in type. Naming the span on one side gives both
    // branches of the condition a common type.
    return ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
}

TZOVaTipoOcorrencia TZOVaBancoBrasil::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Code 1, registration, has no row in the table and is reached through the fallback, as is any
    // unknown code.
    return ZOVaProcurarTipo(kRemessaParaTipo, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoBrasil::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // Looks the reason up in the table given and turns a missing one into an empty text. A reason
    // outside its list is thus left without words; it does not go on to ZOVaOutrosMotivos, which
    // serves the occurrences that have no list.
    const auto texto = [motivo](std::span<const TZOVaCodigoTexto> tabela) -> std::string {
        const char *s = ZOVaProcurarTexto(tabela, motivo);
        return s ? s : "";
    };
    std::string r;
    // Occurrence and layout together choose the list, because reason numbers are reused. A
    // settlement with reason 3 reads "03-No proprio banco" in CNAB 240 and "03-Liquidação por
    // saldo" in CNAB 400.
    if (Boleto().LayoutRemessa == c240)
    {
        if (Um(t, {toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro}))
            r = texto(kCanalLiquidacao);
        else if (Um(t, {toRetornoConfirmacaoPedidoExclNegativacao, toRetornoExclusaoNegativacao}))
            r = texto(kExclusaoNegativacao);
        else if (Um(t, {toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInclusaoNegativacao}))
            r = texto(kInclusaoNegativacao);
        else if (t == toRetornoDebitoTarifas)
            r = texto(kTarifas);
        else if (t == toRetornoRegistroRecusado)
            r = texto(kEntradaRejeitada);
        else
            r = ZOVaOutrosMotivos(motivo);
        // A second choice for write-offs and confirmed entries replaces the text of the codes it lists.
        const char *segundo = nullptr;
        // toRetornoBaixaAutomatica already has a text from the channel list if the code is there;
        // the other two kinds come with the general one. The lookup goes straight to the table
        // because a null, unlike an empty text, tells that nothing should be replaced.
        if (Um(t, {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada, toRetornoDebitoEmConta}))
            segundo = ZOVaProcurarTexto(kMotivoBaixa, motivo);
        else if (t == toRetornoRegistroConfirmado)
            segundo = ZOVaProcurarTexto(kCanalEntrada, motivo);
        return segundo ? segundo : r;
    }
    // From here on the layout is CNAB 400 and the first matching kind returns at once; there is no
    // second choice as in CNAB 240.
    if (t == toRetornoComandoRecusado)
        return texto(kComandoRecusado);
    if (Um(t, {toRetornoConfirmacaoPedidoExclNegativacao, toRetornoExclusaoNegativacao}))
        return texto(kExclusaoNegativacao);
    if (Um(t, {toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInclusaoNegativacao}))
        return texto(kInclusaoNegativacao);
    // All five kinds of settlement share one reason list, so a new settlement member has to be
    // added to this condition or its reasons will get the general texts.
    if (Um(t, {toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoPorConta,
               toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro}))
        return texto(kLiquidacao400);
    if (Um(t, {toRetornoTipoCobrancaAlterado, toRetornoTituloPagoEmCheque}))
        return texto(kTipoCobranca400);
    return ZOVaOutrosMotivos(motivo);
}

// ----- CNAB 400 remittance -------------------------------------------------------------------------------------

void TZOVaBancoBrasil::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const std::string convenio = Trim(c.Convenio);
    // An agreement of six goes in columns 41 to 46. One of seven does not fit there, so that field
    // is zeros and the agreement moves to columns 130 to 136, which are blank in the other form.
    const bool sete = convenio.size() >= 7;
    TZOVaRegistroCNAB r(400);
    // Agency, account, name, bank number, date and file number stand in the columns from which
    // LerRetorno400Convenio reads them in a return header. The sequence number is fixed at 1
    // because this is the first record of the file.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Agência", c.Agencia(), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Identificador("Conta", c.Conta(), 8)
        .Brancos(c.ContaDigito, 1)
        .Texto(sete ? "000000" : CnabZeros(convenio, 6))
        .Brancos(c.Nome, 30)
        .Texto("001")
        .Brancos("BANCO DO BRASIL", 15)
        .Data(Hoje(), "ddmmyy")
        .Zeros(numeroRemessa, 7)
        .Espacos(22)
        .Texto(sete ? CnabZeros(convenio, 7) : std::string(7, ' '))
        .Espacos(258)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoBrasil::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string convenio = Trim(c.Convenio);
    const std::string carteiraTxt = Trim(t.Carteira());
    // The rules below compare the wallet as a number, and text that is not one would turn into 0
    // and slip past all of them, so it is refused first.
    if (!StrIsNumber(carteiraTxt))
        throw EZOVaBoletoException("Carteira inválida para o Banco do Brasil: \"" + t.Carteira() + "\"");
    const int carteira = StrToIntDef(carteiraTxt, 0);

    std::string nn, dv;
    // Wallets 11, 31 and 51 go out with zeros and no check digit whoever issues the boleto; 12, 15
    // and 17 do so when the client is not the issuer. Wallet 17 issued by the client takes the
    // other branch and gets its composed number with the digit.
    if (carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite))
    {
        nn = std::string(20, '0');
        dv = " ";
    }
    else
    {
        nn = FormataNossoNumero(t);
        dv = CalcularDigitoVerificador(t);
    }
    const bool sete = convenio.size() > 6;

    // Registration stands for any kind the switch does not name. Two kinds of protest cancellation
    // share "10". Apart from these the numbers are those of kRemessaParaTipo, so a new movement
    // has to be entered in both places.
    std::string movimento = "01";
    switch (t.OcorrenciaOriginal.Tipo)
    {
    case toRemessaBaixar: movimento = "02"; break;
    case toRemessaConcederAbatimento: movimento = "04"; break;
    case toRemessaCancelarAbatimento: movimento = "05"; break;
    case toRemessaAlterarVencimento: movimento = "06"; break;
    case toRemessaAlterarControleParticipante: movimento = "07"; break;
    case toRemessaAlterarNumeroControle: movimento = "08"; break;
    case toRemessaProtestar: movimento = "09"; break;
    case toRemessaCancelarInstrucaoProtestoBaixa:
    case toRemessaCancelarInstrucaoProtesto: movimento = "10"; break;
    case toRemessaDispensarJuros: movimento = "11"; break;
    case toRemessaAlterarNomeEnderecoSacado: movimento = "12"; break;
    case toRemessaOutrasOcorrencias: movimento = "31"; break;
    case toRemessaCancelarDesconto: movimento = "32"; break;
    case toRemessaAlterarModalidade: movimento = "40"; break;
    default: break;
    }

    // An abbreviation outside this list is written as "00"; it is not passed through as Especie240
    // does. "NP" is "02" here and "12" in segment P.
    static constexpr std::pair<const char *, const char *> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    std::string especie = "00";
    for (const auto &[sigla, codigo] : kEspecies)
        if (t.EspecieDoc == sigla)
            especie = codigo;

    // Five characters in every case, blank or code, so the wallet stays in columns 107 and 108.
    // The kind comes from the issuer, so it is the same for all titles of a file.
    std::string tipoCobranca(5, ' ');
    if (carteira == 11 || carteira == 17)
    {
        if (c.CaracTitulo == tcVinculada)
            tipoCobranca = "02VIN";
        else if (c.CaracTitulo == tcDescontada)
            tipoCobranca = "04DSC";
        else if (c.CaracTitulo == tcVendor)
            tipoCobranca = "08VDR";
    }

    // Instructions and protest days; the title keeps its own instructions (the "07" is only written).
    const std::string i1 = CnabZeros(Trim(t.Instrucao1), 2);
    const std::string i2 = CnabZeros(Trim(t.Instrucao2), 2);
    // Both instructions are always two digits, so the field keeps its four columns. With an 88 in
    // either place they stay as given, and the days come from DiasDeProtesto instead of being
    // worked out from the dates.
    std::string instrucoes = i1 + i2;
    std::string diasProtesto = "  ";
    if (i1 == "88" || i2 == "88")
        diasProtesto = CnabZeros(ZOVaDiasProtesto(t.DiasDeProtesto(), fpNome), 2);
    else if (t.DataProtesto().value() <= 0 || !(t.DataProtesto() > t.Vencimento()))
        instrucoes = "07" + i2;
    else
    {
        // Each date loses its time of day before the subtraction, so the result is whole calendar
        // days. Due on the 10th with protest on the 14th gives 4; protest on the 20th gives 10.
        const int d = int(t.DataProtesto().value()) - int(t.Vencimento().value());
        const std::string codigoDias = CnabZeros(d, 2);
        // Kept without padding, because i1 has already been filled to two digits and no longer
        // shows whether the title had an instruction at all.
        const std::string inst1 = Trim(t.Instrucao1);
        // From 3 to 5 days the number itself is the instruction: 4 days are written as "04", with
        // the days field left blank. If the title has another first instruction, such as "09",
        // that one stays.
        if (d >= 3 && d <= 5)
        {
            if (inst1.empty() || CnabZeros(inst1, 2) == codigoDias)
                instrucoes = codigoDias + i2;
        }
        else
        {
            // For any other span the instruction is "06" and the number goes to the days field: 10
            // days give "06" and "10". An instruction of another kind is kept here too, but the
            // days are written all the same.
            if (inst1.empty() || CnabZeros(inst1, 2) == "06")
                instrucoes = "06" + i2;
            diasProtesto = CnabZeros(ZOVaDiasProtesto(d, fpNome), 2);
        }
    }

    std::string dataDesconto = "000000";
    // An unset date is day 0 of TDateTime, in 1899, so it falls under this comparison and gets the
    // fixed "777777" in place of a date. Without a discount the field is zeros.
    if (t.ValorDesconto > 0)
        dataDesconto = t.DataDesconto <= EncodeDate(2000, 1, 1) ? "777777" : CnabData(t.DataDesconto, "ddmmyy");

    const TZOVaSacadoAvalista &av = s.SacadoAvalista;
    std::string observacao;
    // Name and document are cut to fill the 40 columns exactly: 21 + 5 + 14 for a company and 25 +
    // 4 + 11 for a person, with the document stored as digits only. A longer name thus never
    // pushes the document out of the field.
    if (!av.CNPJCPF.empty())
        observacao = av.Pessoa == pJuridica ? CnabCopy(av.NomeAvalista, 1, 21) + " CNPJ" + av.CNPJCPF
                                            : CnabCopy(av.NomeAvalista, 1, 25) + " CPF" + av.CNPJCPF;
    // The first message takes the field over completely, guarantor included; further messages are
    // not written in this record.
    if (t.Mensagem.Count() > 0)
        observacao = t.Mensagem[0];

    // The header is already in the list, so the first title gets 2 and its second record 3, the
    // next title 4 and 5. This works because each list entry is one record here, unlike in CNAB
    // 240.
    const int seq = int(aRemessa.Count()) + 1;
    TZOVaRegistroCNAB r(400);
    // The agreement's length also sets the record type, "7" or "1", and LerRetorno400Convenio goes
    // by the same two types.
    r.Texto(sete ? "7" : "1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Identificador("Agência", c.Agencia(), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Identificador("Conta", c.Conta(), 8)
        .Brancos(c.ContaDigito, 1);
    // Both branches must end at column 101, since everything after them is common. The agreement
    // of seven takes one column more, has a nosso número of 17 digits and no check digit; the
    // agreement of six has 11 digits and the digit, and makes up the difference with 13 zeros.
    if (sete)
        r.BrancosEsq(convenio, 7)
            .Brancos(t.SeuNumero, 25)
            .Identificador("Nosso Número", nn, 17)
            .Texto("0000")
            .Espacos(3)
            .Texto(av.CNPJCPF.empty() ? " " : "A")
            .Espacos(3)
            .Zeros(Trim(c.Modalidade), 3)
            .Texto("0000000");
    else
        r.BrancosEsq(convenio, 6)
            .Brancos(t.SeuNumero, 25)
            .Identificador("Nosso Número", nn, 11)
            .Brancos(dv, 1)
            .Texto("0000")
            .Espacos(3)
            .Texto(av.CNPJCPF.empty() ? " " : "A")
            .Espacos(3)
            .Zeros(Trim(c.Modalidade), 3)
            .Repete('0', 13);
    // From column 102 on the record is the same for both agreement forms and runs to column 400.
    // Instructions, discount date and days field arrive as ready text of fixed width, so a change
    // above that alters one of those widths would shift the fields behind it.
    r.Texto(tipoCobranca)
        .Brancos(t.Carteira(), 2)
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("001")
        .Texto("0000")
        .Espacos(1)
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Valor(t.ValorMoraJuros, 13)
        .Texto(dataDesconto)
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica ? "01" : (s.Pessoa == pJuridica ? "02" : "00"))
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 37)
        .Espacos(3)
        .Brancos(Trim(s.Logradouro) + ", " + Trim(s.Numero) + ", " + Trim(s.Complemento), 40)
        .Brancos(Trim(s.Bairro), 12)
        .BrancosEsq(OnlyNumber(s.CEP), 8)
        .Brancos(Trim(s.Cidade), 15)
        .Brancos(s.UF, 2)
        .Brancos(observacao, 40)
        .Texto(diasProtesto)
        .Espacos(1)
        .Zeros(seq, 6);

    // Each title writes this second record, also without a fine: the code is then "9" with date
    // and value at zero. Leaving it out would break the numbering, which counts on two records per
    // title.
    TZOVaRegistroCNAB m(400);
    m.Texto("5")
        .Texto("99")
        .Texto(t.PercentualMulta <= 0 ? "9" : (t.MultaValorFixo ? "1" : "2"))
        .Data(t.PercentualMulta > 0 ? t.DataMulta : TDateTime(), "ddmmyy")
        .Zeros(t.PercentualMulta > 0 ? CnabCentesimos(t.PercentualMulta) : 0, 12)
        .Espacos(372)
        .Zeros(seq + 1, 6);
    // Both records are finished before either is added, because seq was taken from the length of
    // the list. The order of the two calls must follow their numbers, seq and then seq + 1.
    aRemessa.Add(r.FimMaiusculas());
    aRemessa.Add(m.FimMaiusculas());
}

// ----- CNAB 400 return -----------------------------------------------------------------------------------------

void TZOVaBancoBrasil::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    // The first line is read without further tests, here and in LerRetorno400Convenio, so an empty
    // list has to stop at this point.
    if (aRetorno.Count() == 0)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (b.LeCedenteRetorno)
    {
        const std::string &h = aRetorno[0];
        // The file itself shows its form: an agreement of seven leaves zeros or blanks in columns
        // 41 to 46, and then the seven digits from column 150 are taken. A header with 123456 in
        // the first field is read as the form of six.
        const std::string c6 = Trim(CnabCopy(h, 41, 6));
        Cedente().Convenio = CnabNumero(c6) != 0 ? c6 : CnabCopy(h, 150, 7);
    }
    // The length of the issuer's agreement chooses the reader. If LeCedenteRetorno is off, the
    // header is not consulted, so the issuer must be set up with the agreement the file was made
    // for.
    if (Trim(Cedente().Convenio).size() < 7)
        LerRetorno400Pos6(aRetorno);
    else
        LerRetorno400Pos7(aRetorno);
}

void TZOVaBancoBrasil::LerRetorno400Pos6(const TStringList &aRetorno)
{
    // Expects at least the header line, a check that LerRetorno400 makes before it calls. The
    // default options keep the bank's own rules: a maximum of 10 afterwards, reasons from
    // occurrence 85 up, and the number's columns chosen by wallet.
    LerRetorno400Convenio(aRetorno, false, {});
}

void TZOVaBancoBrasil::LerRetorno400Pos7(const TStringList &aRetorno)
{
    LerRetorno400Convenio(aRetorno, true, {});
}

const char *TZOVaBancoBrasil::TextoMotivo(TListaMotivos lista, int codigo)
{
    // The caller names the list, so neither layout nor occurrence plays a part, unlike in
    // CodMotivoRejeicaoToDescricao. Without a default branch, compilers can warn when a new member
    // of TListaMotivos is not handled; the return at the end covers values outside the
    // enumeration.
    switch (lista)
    {
    case TListaMotivos::Baixa: return ZOVaProcurarTexto(kMotivoBaixa, codigo);
    case TListaMotivos::CanalEntrada: return ZOVaProcurarTexto(kCanalEntrada, codigo);
    case TListaMotivos::ComandoRecusado: return ZOVaProcurarTexto(kComandoRecusado, codigo);
    case TListaMotivos::Tarifas: return ZOVaProcurarTexto(kTarifas, codigo);
    case TListaMotivos::Liquidacao400: return ZOVaProcurarTexto(kLiquidacao400, codigo);
    case TListaMotivos::TipoCobranca400: return ZOVaProcurarTexto(kTipoCobranca400, codigo);
    case TListaMotivos::CanalLiquidacao240: return ZOVaProcurarTexto(kCanalLiquidacao, codigo);
    case TListaMotivos::EntradaRejeitada240: return ZOVaProcurarTexto(kEntradaRejeitada, codigo);
    }
    return nullptr;
}

// Both agreement forms share the layout but for the agreement, the nosso número, the issuer's number and the
// reason positions.
void TZOVaBancoBrasil::LerRetorno400Convenio(const TStringList &aRetorno, bool sete, const TLeitura400 &leitura)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    // The destructor sets the length on every way out, also when a line raises, so the bank object
    // is not left with the reading's length. What it sets is the value asked for in the options,
    // not the one found at the start.
    struct Restaurar
    {
        TZOVaBancoBrasil &banco;
        int tamanho;
        ~Restaurar() { banco.fpTamanhoMaximoNossoNum = tamanho; }
    } restaurar{*this, leitura.TamanhoAposLeitura};
    // Widened for the reading: the numbers cut from the file have up to 11 digits for an agreement
    // of six and 10 for one of seven.
    fpTamanhoMaximoNossoNum = sete ? 20 : 11;

    const std::string &h = aRetorno[0];
    ValidarBancoRetorno(int(CnabLerInt(h, 77, 3, -1)));
    const std::string nome = CnabLerTexto(h, 47, 30);
    const std::string agencia = CnabLerTexto(h, 27, 4);
    const std::string agDig = CnabCopy(h, 31, 1);
    const std::string conta = CnabLerTexto(h, 32, 8);
    const std::string ctDig = CnabCopy(h, 40, 1);
    // A return carries the agreement of seven at column 150, not at column 130 where the
    // remittance header has it. The other header fields share their columns with
    // GerarRegistroHeader400.
    const std::string convenio = sete ? CnabCopy(h, 150, 7) : CnabCopy(h, 41, 6);
    b.NumeroArquivo = int(CnabLerNumero(h, 101, 7));
    b.DataArquivo = CnabLerData(h, 95, 6);
    // Called before the issuer is overwritten, so it still meets the issuer's own agency and
    // account. Moved below the next block, it would see the file's values on both sides.
    ValidarDadosRetorno(agencia, conta, "", false);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        ced.setAgencia(agencia);
        ced.setConta(conta);
        ced.AgenciaDigito = agDig;
        ced.ContaDigito = ctDig;
        // The agreement is also the issuer's code for this bank, so both fields take it. Its
        // length stays 6 or 7 according to the reader in use.
        ced.CodigoCedente = convenio;
        ced.Convenio = convenio;
    }
    // The old titles go only after the header checks, so a file refused by them leaves the list as
    // it was.
    b.ListadeBoletos.Clear();

    // The first line is the header and the last the trailer, so neither is read as a title. The 1
    // is added to i and not taken from Count, which is unsigned and would wrap round on an empty
    // list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        const std::string tipo = CnabCopy(l, 1, 1);
        // Type "7" counts only for an agreement of seven, while "1" is accepted in both forms.
        // Other lines are passed over without an error.
        if (tipo != "1" && !(sete && tipo == "7"))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        // The seven-digit agreement in front is one digit longer, which moves this field one
        // column to the right.
        t.SeuNumero = CnabLerTexto(l, sete ? 39 : 38, 25);
        t.NumeroDocumento = CnabLerTexto(l, 117, 10);
        const int c = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, c);
        // These are the settlements, 46 being the one by cheque still to clear. The code is kept
        // as two characters in the form of seven ("06") and without the leading zero in the form
        // of six ("6").
        if ((c >= 5 && c <= 8) || c == 15 || c == 46)
        {
            t.CodigoLiquidacao = sete ? CnabCopy(l, 109, 2) : std::to_string(c);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // Other occurrences have no reason read, even if the columns hold something. From 85 up
        // there is one only for an agreement of six, and a bank can switch that off through the
        // options.
        if ((c >= 2 && c <= 10) || (!sete && leitura.MotivoNegativacao && c >= 85))
        {
            // The agreement of six sends its reason as a number: anything else refuses the file.
            if (!sete)
                CnabLerNumero(l, 81, 2);
            AdicionarMotivo(t, CnabCopy(l, sete ? 87 : 81, 2));
        }
        LerValoresRetorno400(t, l);
        // The wallet has to be set before the number, because for an agreement of six it decides
        // which columns hold it.
        t.setCarteira(CnabCopy(l, 107, 2));
        // The agreement of seven fills columns 64 to 70 of the number's field, so only the ten
        // digits of the sequence, 71 to 80, are kept. FormataNossoNumero puts the agreement back
        // in front.
        if (sete)
            t.setNossoNumero(CnabCopy(l, 71, 10));
        else if (leitura.NossoNumeroOnzeDigitos)
            t.setNossoNumero(CnabCopy(l, 63, 11));
        else
            t.setNossoNumero(CalcularTamMaximoNossoNumero(t.Carteira(), "", "") == 11 ? CnabCopy(l, 63, 11)
                                                                                      : CnabCopy(l, 69, 5));
        t.ValorDespesaCobranca = CnabLerValor(l, 182, 7);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 176, 6);
    }
}
