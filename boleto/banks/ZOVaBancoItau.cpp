// ZOVaBancoItau.cpp - Banco Itaú (341), "Cobrança Itaú" CNAB 400 and CNAB 240 layouts and code tables.
#include "boleto/banks/ZOVaBancoItau.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaInstrucoesRemessa.h"

namespace
{

// ----- return occurrences (manual: "Nota 17 - Código de ocorrência", positions 109-110 / segment T 016-017) --

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
};

// Codes with a meaning here just for the CNAB 400 return. None of them repeats in kRetornoComum,
// so a code has one type whichever table is searched first; keep it so when adding one. A new code
// also needs its text in kTexto400, or TipoOcorrenciaToDescricao yields an empty string for it.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {7, toRetornoLiquidadoParcialmente},
    {59, toRetornoBaixaCreditoCCAtravesSispag},
    {64, toRetornoEntradaConfirmadaRateioCredito},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples},
    {76, toRetornoChequeCompensado},
};

// Codes that mean the same in both layouts. A number missing from here and from the layout's own
// table, such as 22 or 31, is read by CodOcorrenciaToTipo as toRetornoOutrasOcorrencias.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {18, toRetornoCobrancaContratual},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoAlegacaoDoSacado},
    {26, toRetornoTarifaAvisoCobranca},
    {27, toRetornoTarifaExtratoPosicao},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoBaixaPorProtesto},
    {33, toRetornoCustasProtesto},
    {34, toRetornoCustasSustacao},
    {35, toRetornoCustasCartorioDistribuidor},
    {36, toRetornoCustasEdital},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, toRetornoTarifaInstrucao},
    {39, toRetornoTarifaOcorrencias},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, toRetornoDebitoMensalTarifasProtestos},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoCustasSustacaoJudicial},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoTarifaMensalLiquidacoesCarteira},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, toRetornoCustasIrregularidade},
    {57, toRetornoInstrucaoCancelada},
    {60, toRetornoEntradaRejeitadaCarne},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, toRetornoTituloSustadoJudicialmente},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, toRetornoNegativacaoExpressaInformacional},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

// Filled by position: the 240 table, the 400 table, then the shared one. The lookups receive this
// trio with a flag that is true for CNAB 240, so the first two must not change places.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// The text tables are keyed by the bank's code, not by the occurrence type, and mirror the three
// type tables code for code. TipoOcorrenciaToDescricao turns the type back into its code before it
// looks here.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {94, "94-Confirma Recebimento de Instrução de não Negativar"},
};

// Holds the same nine codes as kRetorno400. The two-digit code is part of the text itself, so a
// renumbered entry has to change in both the key and the string.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {7, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, "59-Baixa por Crédito em C/C Através do SISPAG"},
    {64, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, "69-Cheque Devolvido"},
    {71, "71-Entrada Registrada, Aguardando Avaliação"},
    {72, "72-Baixa por Crédito em C/C Através do SISPAG sem Título Correspondente"},
    {73, "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, "76-Cheque Compensado"},
};

// Searched after the layout's own texts have given nothing. It covers the same codes as
// kRetornoComum, and a code added to one belongs in the other.
constexpr TZOVaCodigoTexto kTextoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Alteração de Dados – Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, "05-Alteração de Dados – Baixa"},
    {6, "06-Liquidação Normal"},
    {8, "08-Liquidação em Cartório"},
    {9, "09-Baixa Simples"},
    {10, "10-Baixa por ter sido Liquidado"},
    {11, "11-Em Ser (Só no Retorno Mensal)"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Baixas Rejeitadas"},
    {16, "16-Instruções Rejeitadas"},
    {17, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {23, "23-Título Enviado a Cartório/Tarifa"},
    {24, "24-Instrução de Protesto Rejeitada/Sustada/Pendente"},
    {25, "25-Alegações do Pagador"},
    {26, "26-Tarifa de Aviso de Cobrança"},
    {27, "27-Tarifa de Extrato Posição"},
    {28, "28-Tarifa de Relação das Liquidações"},
    {29, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, "30-Débito Mensal de Tarifas (Para Entradas e Baixas)"},
    {32, "32-Baixa por ter sido Protestado"},
    {33, "33-Custas de Protesto"},
    {34, "34-Custas de Sustação"},
    {35, "35-Custas de Cartório Distribuidor"},
    {36, "36-Custas de Edital"},
    {37, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, "38-Tarifa de Instrução"},
    {39, "39-Tarifa de Ocorrências"},
    {40, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
    {41, "41-Débito Mensal de Tarifas – Extrato de Posição"},
    {42, "42-Débito Mensal de Tarifas – Outras Instruções"},
    {43, "43-Débito Mensal de Tarifas – Manutenção de Títulos Vencidos"},
    {44, "44-Débito Mensal de Tarifas – Outras Ocorrências"},
    {45, "45-Débito Mensal de Tarifas – Protesto"},
    {46, "46-Débito Mensal de Tarifas – Sustação de Protesto"},
    {47, "47-Baixa com Transferência para Desconto"},
    {48, "48-Custas de Sustação Judicial"},
    {51, "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, "52-Tarifa Mensal Baixas na Carteira"},
    {53, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, "56-Custas de Irregularidade"},
    {57, "57-Instrução Cancelada"},
    {60, "60-Entrada Rejeitada Carnê"},
    {61, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, "62-Débito Mensal de Tarifa – Aviso de Movimentação de Títulos"},
    {63, "63-Título Sustado Judicialmente"},
    {74, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, "79-Negativação Expressa Informacional"},
    {80, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, "83-Confirmação da Exclusão de Entrada em Negativação Expressa por Liquidação – Tarifa"},
    {85, "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, "91-Tarifa Mensal de Exclusão de Entrada em Negativação Expressa"},
    {92, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, "93-Tarifa Mensal de Exclusão de Negativação Expressa por Liquidação"},
};

// ----- remittance codes (manual: "Nota 6 - Código de ocorrência", 109-110 / segment P 016-017) -----------------

constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {18, toRemessaSustarProtesto},
    {10, toRemessaCancelarInstrucaoProtesto},
};

// Serves just the way from type to code, in TipoOcorrenciaToCodRemessa; the way back uses the
// shared kZOVaInstrucoesRemessa400. It cannot be merged with kRemessa240 because code 10 stands
// for toRemessaNaoProtestar here and for toRemessaCancelarInstrucaoProtesto there. A type missing
// from the table goes out as "01".
constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtesto},
    {8, toRemessaAlterarSeuNumero},
    {7, toRemessaAlterarUsoEmpresa},
    {10, toRemessaNaoProtestar},
    {11, toRemessaProtestoFinsFalimentares},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
    {31, toRemessaOutrasAlteracoes},
};

// ----- reasons (manual: "Nota 20 - Motivos", 378-385, four-digit lists at 302-305) -----------------------------

constexpr TZOVaMotivoTexto kMotivos[] = {
    // Registration refused (occurrence 03) and carnê entry refused (60): field, then the fault.
    {toRetornoRegistroRecusado, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoRegistroRecusado, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoRegistroRecusado, 8, "NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 9, "AGÊNCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoRegistroRecusado, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 11, "CEP -CEP NÃO NUMÉRICO"},
    {toRetornoRegistroRecusado, 12, "SACADOR/AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoRegistroRecusado, 18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {toRetornoRegistroRecusado, 19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {toRetornoRegistroRecusado, 21, "AG. COBRADORA -CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {toRetornoRegistroRecusado, 26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {toRetornoRegistroRecusado, 27, "CNPJ INAPTO -CNPJ DO BENEFICIÁRIO INAPTO"},
    {toRetornoRegistroRecusado, 29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {toRetornoRegistroRecusado, 31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoRegistroRecusado, 35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {toRetornoRegistroRecusado, 36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 37, "CNPJ/CPF DO PAGADOR -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoRegistroRecusado, 42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {toRetornoRegistroRecusado, 52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {toRetornoRegistroRecusado, 54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoRegistroRecusado, 55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {toRetornoRegistroRecusado, 56, "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {toRetornoRegistroRecusado, 57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {toRetornoRegistroRecusado, 60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 62, "DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 63,
     "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {toRetornoRegistroRecusado, 66, "DATA DE VENCTO -INVÁLIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO/MÁXIMO)"},
    {toRetornoRegistroRecusado, 67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {toRetornoRegistroRecusado, 68, "CARTEIRA -CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA CARTEIRA"},
    {toRetornoRegistroRecusado, 69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 70, "AGÊNCIA/CONTA -BENEFICIÁRIO NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 80,
     "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {toRetornoRegistroRecusado, 82, "DESCONTO/ABATIMENTO -NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 83,
     "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {toRetornoRegistroRecusado, 84,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO"},
    {toRetornoRegistroRecusado, 85, "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO BENEFICIÁRIO É CONTRATUAL / RATEIO NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 86,
     "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS"},
    {toRetornoRegistroRecusado, 90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {toRetornoRegistroRecusado, 91, "DAC -DAC AGÊNCIA/CONTA CORRENTE INVÁLIDO"},
    {toRetornoRegistroRecusado, 92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {toRetornoRegistroRecusado, 93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 94, "ESTADO -SIGLA ESTADO INCOMPATÍVEL COM CEP DO PAGADOR"},
    {toRetornoRegistroRecusado, 95, "CEP -CEP DO PAGADOR NÃO NUMÉRICO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 96, "ENDEREÇO -ENDEREÇO/NOME/CIDADE DO PAGADOR INVÁLIDO"},
    {toRetornoRegistroRecusado, 97, "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM, PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {toRetornoRegistroRecusado, 98,
     "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU DIFERENTE DO CADASTRADO"},
    {toRetornoRegistroRecusado, 99,
     "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM"},
    // Entry confirmed (occurrence 02)
    {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {toRetornoRegistroConfirmado, 2, "ESTADO COM DETERMINAÇÃO LEGAL QUE IMPEDE A INSCRIÇÃO DE INADIMPLENTES"},
    {toRetornoRegistroConfirmado, 3,
     "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
    // Write-off refused (occurrence 15)
    {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoBaixaRejeitada, 6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {toRetornoBaixaRejeitada, 10, "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
    {toRetornoBaixaRejeitada, 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
    // Contractual collection (occurrence 18)
    {toRetornoCobrancaContratual, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {toRetornoCobrancaContratual, 40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {toRetornoCobrancaContratual, 41, "AUTOMATICAMENTE REJEITADA"},
    {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
    // Payer's claims (occurrence 25), four-digit codes
    {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {toRetornoAlegacaoDoSacado, 1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1347, "A MERCADORIA CHEGOU ATRASADA"},
    {toRetornoAlegacaoDoSacado, 1354, "A MERCADORIA CHEGOU AVARIADA"},
    {toRetornoAlegacaoDoSacado, 1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {toRetornoAlegacaoDoSacado, 1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {toRetornoAlegacaoDoSacado, 1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {toRetornoAlegacaoDoSacado, 1396, "DEVOLVEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1404, "NÃO RECEBEU A FATURA"},
    {toRetornoAlegacaoDoSacado, 1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {toRetornoAlegacaoDoSacado, 1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {toRetornoAlegacaoDoSacado, 1438, "A DUPLICATA FOI CANCELADA"},
    {toRetornoAlegacaoDoSacado, 1446, "QUE NADA DEVE OU COMPROU"},
    {toRetornoAlegacaoDoSacado, 1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {toRetornoAlegacaoDoSacado, 1461, "QUE PAGARÁ O TÍTULO EM:"},
    {toRetornoAlegacaoDoSacado, 1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM:"},
    {toRetornoAlegacaoDoSacado, 1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM:"},
    {toRetornoAlegacaoDoSacado, 1495, "QUE O VENCIMENTO CORRETO É:"},
    {toRetornoAlegacaoDoSacado, 1503, "QUE TEM DESCONTO OU ABATIMENTO DE:"},
    // Instruction cancelled (occurrence 57), four-digit codes
    {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
    {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
    // Cheque returned (occurrence 69): the clearing reason and whether it may be presented again
    {toRetornoChequeDevolvido, 11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 20,
     "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 21,
     "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 23,
     "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 24,
     "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 28,
     "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO MOTIVADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 29,
     "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 31,
     "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, NÃO REGISTRO DO VALOR "
     "POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 32,
     "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 34,
     "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO "
     "- PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 35,
     "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO, OU AINDA COM "
     "ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 42,
     "CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 43,
     "CHEQUE DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE "
     "DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 45,
     "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO "
     "NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 48,
     "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO - PASSÍVEL DE "
     "REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 49,
     "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, "
     "35, 43, 44 E 45 - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};

// ----- settlement channel (manual: "Nota 23 - Meio de liquidação", 393-394) ------------------------------------

constexpr struct
{
    // Codes must be kept in upper case, since CodigoLiquidacao_Descricao raises the text it read
    // before comparing. "B0" and "Q0" end in the digit zero, not in the letter.
    const char *Codigo, *Texto;
} kLiquidacao[] = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};

// The wallets whose nosso-número digit covers wallet and number only (manual: "Nota 3 - DAC do nosso número").
constexpr std::string_view kCarteirasSemConta[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                                   "112", "212", "166", "113", "126", "131", "145", "150", "168"};

// The direct-mail wallets, written as records "61"/"62".
constexpr std::string_view kCarteirasMalaDireta[] = {"102", "103", "107", "172", "173", "196"};

// The array is taken by reference so that its length is deduced and a wallet can be added to a
// list without touching a count. The comparison is exact: " 112" or "0112" does not match "112",
// so blanks have to be trimmed by the caller where they may occur.
template <size_t N>
bool Contem(const std::string_view (&lista)[N], std::string_view v)
{
    return std::find(std::begin(lista), std::end(lista), v) != std::end(lista);
}

// Tells which occurrence codes carry a segment R, the one with the fine, after P and Q. A
// registration ("01") gets three segments; a write-off ("02") or a change of due date ("06") gets
// two.
bool Registro240ComR(std::string_view codigo)
{
    return codigo == "01" || codigo == "49" || codigo == "31";
}

// Whole days from the due date to a later date, which must fit the two positions of the field.
int64_t DiasAposVencimento(const TZOVaTitulo &t, TDateTime data, const char *campo)
{
    // The value counts days with the time of day as a fraction, so each side is cut to whole days
    // before the subtraction. With a due date of 45000 and a date of 45010.75 the result is 10,
    // not 10.75.
    const int64_t dias = int64_t(data.value()) - int64_t(t.Vencimento().value());
    // 99 still fits, 100 raises. No lower limit is tested here: both record builders call this
    // just for a date later than the due date, so the result is not negative, though it is 0 for a
    // later hour of the same day.
    if (dias > 99)
        throw EZOVaBoletoException(std::string(campo) + " de " + std::to_string(dias) +
                                   " dias não cabe nas duas posições do Itaú");
    return dias;
}

// The separating blanks are written even when a part is empty: "RUA A" without number and
// complement becomes "RUA A" followed by two blanks. The callers give the result 40 positions.
std::string Endereco(const std::string &logradouro, const std::string &numero, const std::string &complemento)
{
    return logradouro + " " + numero + " " + complemento;
}

} // namespace

// Sets the bank's identity and field widths that the base class works with. The record builders
// and number methods below repeat several widths as literals, such as 8 for the nosso número, 4
// for the agency and 5 for the account, so a change here alone does not reach them.
TZOVaBancoItau::TZOVaBancoItau(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 341;
    fpDigito = 7;
    fpNome = "BANCO ITAU SA";
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
    fpTamanhoNumeroDocumento = 10;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 30;
    fpDensidadeGravacao = "0";
    // The range 1 to 2, starting at 2, gives the alternating weights of a modulo 10 digit, the
    // formula that DefineNumeroDocumentoModulo selects.
    fpModuloMultiplicadorInicial = 1;
    fpModuloMultiplicadorFinal = 2;
    fpModuloMultiplicadorAtual = 2;
}

void TZOVaBancoItau::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    // Set after the base class has done its own start. GerarRegistroTransacao240 leaves the code
    // of its last title in this field, so without the reset a second remittance would begin with,
    // say, the "02" of an earlier write-off.
    fTipoOcorrenciaRemessa = "01";
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoItau::DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const
{
    // A side effect of a const method: the formula is chosen on the shared fpModulo each time, so
    // that it goes together with the text returned below, whatever formula was set before.
    fpModulo.setFormulaDigito(frModulo10);
    // The barcode field and the detail records bring the number to eight positions with this same
    // call, so the digit is computed over the number that they write.
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), 8);
    // For these wallets agency and account stay out of the digit. Wallet 112 with number 12345678
    // gives the text "11212345678", eleven digits.
    if (Contem(kCarteirasSemConta, t.Carteira()))
        return t.Carteira() + nn;
    // Other wallets put agency and account, without the account's digit, in front. Agency 1234,
    // account 56789, wallet 109 and number 12345678 give "12345678910912345678", twenty digits.
    return Cedente().Agencia() + Cedente().Conta() + t.Carteira() + nn;
}

// Builds the bank's 25 positions of the barcode: wallet 3, nosso número 8, its digit 1, agency 4,
// account 5, account digit 1 and three zeros. The sum has to stay 25, because the barcode has a
// fixed 44 positions and 19 of them lie before this field.
std::string TZOVaBancoItau::DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    return CnabIdentificador("Carteira", t.Carteira(), 3) + CnabIdentificador("Nosso Número", t.NossoNumero(), 8) +
           CalcularDigitoVerificador(t) + CnabIdentificador("Agência", c.Agencia(), 4) +
           CnabIdentificador("Conta", c.Conta(), 5) + CnabIdentificador("Dígito da Conta", c.ContaDigito, 1) + "000";
}

// Gives the printed form, as in "109/12345678-" followed by the digit. The "61" record in
// GerarRegistroTransacao400 takes the last character of this text as its check digit, so nothing
// may be appended after the digit.
std::string TZOVaBancoItau::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + CnabZeros(t.NossoNumero(), 8) + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoItau::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency and account are shown as they are held, without padding: agency 1234, account 56789
    // and digit 0 give "1234/56789-0".
    return c.Agencia() + "/" + c.Conta() + "-" + c.ContaDigito;
}

// ----- hooks of the generic records ----------------------------------------------------------------------------

std::string TZOVaBancoItau::DefineEspecieDoc(const TZOVaTitulo &t) const
{
    // Two tables because the layouts name some kinds differently: code 06 is "CTR" in CNAB 240 and
    // "CT" in CNAB 400, 07 is "CSG" or "CS", 17 is "CPS" or "PS", and 18 exists just for 240.
    // "CTR" in a 400 remittance therefore ends up as "99".
    static constexpr struct
    {
        const char *Especie, *Codigo;
    } k240[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CTR", "06"}, {"CSG", "07"},
                {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"CPS", "17"}, {"BDP", "18"}},
      k400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CT", "06"}, {"CS", "07"},
                {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    if (Boleto().LayoutRemessa == c240)
    {
        const std::string e = UpperCase(t.EspecieDoc);
        for (const auto &l : k240)
            if (e == l.Especie)
                return l.Codigo;
        // A kind outside the table is sent under the code for others; no error is raised.
        return "99";
    }
    // This branch drops outer blanks and needs the exact case, while the 240 branch above folds
    // the case and keeps blanks.
    const std::string e = Trim(t.EspecieDoc);
    for (const auto &l : k400)
        if (e == l.Especie)
            return l.Codigo;
    return "99";
}

// One position: 1 for a person, 2 for a company, 9 for any other kind. Segment Q uses it as it is;
// the CNAB 400 records widen it to two digits, so 1 becomes "01".
std::string TZOVaBancoItau::DefineTipoSacado(const TZOVaTitulo &t) const
{
    return t.Sacado.Pessoa == pFisica ? "1" : t.Sacado.Pessoa == pJuridica ? "2" : "9";
}

// Yields an instruction just when a protest date is set and lies after the due date.
// GerarRegistroTransacao400 repeats this same test as comProtesto for the days at 392-393, so the
// two conditions have to change together.
std::string TZOVaBancoItau::InstrucoesProtesto(const TZOVaTitulo &t) const
{
    // Instructions 34 (calendar days) and 35 (working days) ask for a protest after the days at 392-393.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
        return t.TipoDiasProtesto() == diUteis ? "35" : "34";
    // Empty means no protest is asked, and the caller then leaves the title's first instruction
    // alone.
    return {};
}

int TZOVaBancoItau::DefinePosicaoNossoNumeroRetorno() const
{
    // Positions count from 1. Column 41 is also where segment P of the remittance puts the number,
    // after its 17 leading positions and the agency, account and wallet. Column 63 is the one
    // LerRetorno400 reads directly, so both places must agree. The layout set for remittances also
    // decides how a return is read.
    return Boleto().LayoutRemessa == c240 ? 41 : 63;
}

int TZOVaBancoItau::DefinePosicaoCarteiraRetorno() const
{
    // The CNAB 400 return has the wallet at 83-85, one column before its place in the detail that
    // GerarRegistroTransacao400 writes (84-86), so the remittance position cannot be reused here.
    return Boleto().LayoutRemessa == c240 ? 38 : 83;
}

std::string TZOVaBancoItau::DefineCampoConvenio(int largura) const
{
    // The agreement field stays blank at whatever width is asked. The lower limit of 0 matters
    // because a negative width turned into size_t would be a huge length.
    return std::string(size_t(std::max(largura, 0)), ' ');
}

// This digit and the account digit below go out blank; the account's digit is placed in the joint
// agency and account position by DefineCampoDigitoAgenciaConta.
std::string TZOVaBancoItau::DefineCampoDigitoAgencia() const
{
    return " ";
}

std::string TZOVaBancoItau::DefineCampoDigitoConta() const
{
    return " ";
}

std::string TZOVaBancoItau::DefineCampoDigitoAgenciaConta() const
{
    return CnabZeros(Cedente().ContaDigito, 1);
}

std::string TZOVaBancoItau::DefinePosicaoUsoExclusivo() const
{
    // 54 blanks, three zeros and 12 blanks make 69 positions. The total must not change, or
    // whatever follows in the fixed-width record would shift.
    return std::string(54, ' ') + "000" + std::string(12, ' ');
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoItau::CodOcorrenciaToTipo(int codigo) const
{
    // The layout flag decides which specific table counts beside the shared one, so 94 is known
    // just under CNAB 240 and 7 just under CNAB 400. An unknown code gives the type for other
    // occurrences and does not stop the reading.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoItau::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The reverse lookup over the same tables, as two digits: toRetornoLiquidado gives "06". A
    // type that is not found is given as "02".
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoItau::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from type to code and from code to text, which lets the texts be keyed by number and
    // spares a second list of types.
    const int codigo = StrToIntDef(TipoOCorrenciaToCod(t), 0);
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The explicit span is needed because the two arrays differ in length and so have no common
    // type for the conditional; the second one converts to the span of the first.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    if (!texto)
        texto = ZOVaProcurarTexto(kTextoComum, codigo);
    // The null test guards against building a string from a null pointer, should a code be given a
    // type but no text.
    return texto ? texto : "";
}

// A reason has a meaning just together with its occurrence: 4 is an invalid state for a refused
// registration, but a duplicated nosso número for a refused write-off. The lookup therefore takes
// the pair.
std::string TZOVaBancoItau::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // The carnê refusals share the registration refusals' list.
    const char *texto =
        ZOVaProcurarMotivo(kMotivos, t == toRetornoEntradaRejeitadaCarne ? toRetornoRegistroRecusado : t, motivo);
    // A reason that is not listed still gets a text, made from its number, so it is not lost to
    // the user.
    return texto ? texto : ZOVaOutrosMotivos(motivo);
}

TZOVaTipoOcorrencia TZOVaBancoItau::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Uses the shared instruction table for either layout, not the kRemessa tables of this bank.
    // An unknown code is taken as a plain registration.
    return ZOVaProcurarTipo(kZOVaInstrucoesRemessa400, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoItau::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const
{
    const bool e240 = Boleto().LayoutRemessa == c240;
    // A type that is not in the layout's table is sent as "01", the registration.
    // toRemessaConcederAbatimento gives "04" in both layouts, while toRemessaAlterarSeuNumero
    // gives "08" in CNAB 400 and "01" in CNAB 240. In CNAB 240 the result also decides whether
    // segment R is written.
    return CnabZeros(
        ZOVaProcurarCodigo(e240 ? std::span<const TZOVaCodigoTipo>(kRemessa240) : kRemessa400, t).value_or(1), 2);
}

std::string TZOVaBancoItau::ConverteEspecieDoc(int codigo)
{
    // The way back for the CNAB 400 kinds, with the same short names as k400 in DefineEspecieDoc,
    // so that a kind read from a return can be written again. Code 0 is kept as "99".
    static constexpr TZOVaCodigoTexto kEspecies[] = {{0, "99"},  {1, "DM"},  {2, "NP"},  {3, "NS"}, {4, "ME"},
                                                     {5, "RC"},  {6, "CT"},  {7, "CS"},  {8, "DS"}, {9, "LC"},
                                                     {13, "ND"}, {15, "DD"}, {16, "EC"}, {17, "PS"}};
    const char *e = ZOVaProcurarTexto(kEspecies, codigo);
    // Codes outside the list, 99 among them, come back as "DV".
    return e ? e : "DV";
}

std::string TZOVaBancoItau::CodigoLiquidacao_Descricao(std::string_view codigo)
{
    // Blanks and case are evened out first, so " bl" finds "BL".
    const std::string c = UpperCase(Trim(codigo));
    for (const auto &l : kLiquidacao)
        if (c == l.Codigo)
            return l.Texto;
    // An unknown or blank channel gives an empty description; the code itself stays in the title,
    // where LerRetorno400 has put it.
    return {};
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoItau::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400: agency at 27-30, account at 33-37, its digit at 38, name at 47-76,
    // bank at 77-79, date at 95-100 and the sequence at 395-400. LerRetorno400 reads the return's
    // header at these same columns. The sequence is fixed at 1, so this has to be the first line
    // of the list.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Texto("00")
        .Identificador("Conta", c.Conta(), 5)
        .Zeros(c.ContaDigito, 1)
        .Espacos(8)
        .Brancos(c.Nome, 30)
        .Zeros(fpNumero, 3)
        .Brancos(fpNome, 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

// Builds the message record that follows a direct-mail title and returns it without adding it to
// the file. nrRegistro is the count of lines already there, its "61" included.
std::string TZOVaBancoItau::MontaInstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro) const
{
    // With no message the empty text tells the caller to write no record, so the numbering does
    // not move.
    if (t.Mensagem.Count() == 0)
        return {};
    TZOVaRegistroCNAB r(400);
    r.Texto("62");
    // Five messages of 69 positions each are written: missing ones go out blank, and a sixth or
    // later one is left out. With the leading "62", 47 blanks and six digits of sequence this
    // gives 400.
    for (size_t i = 0; i < 5; ++i)
        r.Brancos(i < t.Mensagem.Count() ? t.Mensagem[i] : std::string(), 69);
    // The count plus one is this record's own number: with the header and one "61" in the list,
    // nrRegistro is 2 and the record is numbered 000003.
    r.Espacos(47).Zeros(int64_t(nrRegistro) + 1, 6);
    return r.FimMaiusculas();
}

// Adds a title's lines to the list in one of two ways. A direct-mail wallet gets "61" and perhaps
// "62" and returns early. Other wallets get the detail "1", then a fine record "2" if there is a
// fine and a record "5" if the guarantor has an e-mail.
void TZOVaBancoItau::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string tipoSacado = CnabZeros(DefineTipoSacado(t), 2);
    const std::string endereco = Endereco(s.Logradouro, s.Numero, s.Complemento);
    // Reads the list's length at the moment of the call, so each record must ask for its number
    // before it is added and after the previous one was added. Built ahead of time, two records
    // would get the same number.
    const auto sequencia = [&] { return int64_t(aRemessa.Count()) + 1; };

    // The wallet is trimmed for this test because Contem compares exactly.
    if (Contem(kCarteirasMalaDireta, Trim(t.Carteira())))
    {
        // The printed form is built just to take the check digit from its end.
        const std::string nn = MontarCampoNossoNumero(t);
        TZOVaRegistroCNAB r(400);
        r.Texto("61")
            .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
            .Texto("00")
            .Identificador("Conta", OnlyNumber(c.Conta()), 5)
            .Brancos(c.ContaDigito, 1)
            .BrancosEsq(t.Carteira(), 3)
            .Identificador("Nosso Número", t.NossoNumero(), 8)
            .Texto(nn.substr(nn.size() - 1))
            .Texto("0")
            .Brancos("R$", 4)
            .Valor(t.ValorDocumento(), 13)
            .Brancos(t.SeuNumero, 10)
            .Data(t.Vencimento(), "ddmmyy")
            .Zeros(DefineEspecieDoc(t), 2)
            .Texto(DefineAceite(t))
            .Data(t.DataDocumento, "ddmmyy")
            .Texto(tipoSacado)
            .Zeros(OnlyNumber(s.CNPJCPF), 15)
            .Brancos(s.NomeSacado, 30)
            .Espacos(9)
            .Brancos(endereco, 40)
            .Brancos(s.Bairro, 12)
            .Zeros(OnlyNumber(s.CEP), 8)
            .Brancos(s.Cidade, 15)
            .Brancos(s.UF, 2)
            .Brancos(a.NomeAvalista, 30)
            .Espacos(4)
            .Brancos(CnabRemoverAcentos(t.LocalPagamento), 55)
            .Espacos(55)
            .Texto("01")
            .Texto(CnabCopy(a.CNPJCPF + std::string(15, '0'), 1, 15))
            .Espacos(31)
            .Zeros(sequencia(), 6);
        aRemessa.Add(r.FimMaiusculas());
        // The message record is a line of its own right after its "61", numbered next.
        std::string mensagem = MontaInstrucoesCNAB400(t, int(aRemessa.Count()));
        // Added by itself after the "61", so the next title counts both lines.
        if (!mensagem.empty())
            aRemessa.Add(std::move(mensagem));
        return;
    }

    // A protest instruction goes in the first instruction when the title leaves it free; the title itself is not
    // changed.
    const std::string protesto = InstrucoesProtesto(t);
    // Brought to two digits so that a place left free can be recognised as "00" in the test below.
    std::string instrucao1 = CnabZeros(Trim(t.Instrucao1), 2);
    // An instruction the user gave stays; the protest code 34 or 35 just fills a free place. The
    // second instruction is not looked at.
    if (!protesto.empty() && instrucao1 == "00")
        instrucao1 = protesto;
    // Decides the days at 392-393, independently of which first instruction won above. A due date
    // of 10 March with a protest on 15 March writes "05".
    const bool comProtesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    // This date and the interest date may come back blank; the record below then writes six zeros
    // in their place.
    const std::string dataDesconto = DefineDataDesconto(t, "ddmmyy");
    const std::string dataMora = DefineDataMoraJuros(t, "ddmmyy");
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400. Landmarks for checking a change: nosso número at 63-70, wallet at
    // 84-86, occurrence at 109-110, due date at 121-126, first instruction at 157-158, protest
    // days at 392-393. A field made wider must be paid for in a neighbour, or the later ones move.
    r.Texto("1")
        .Zeros(DefineTipoInscricao(), 2)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Texto("00")
        .Identificador("Conta", OnlyNumber(c.Conta()), 5)
        .Brancos(c.ContaDigito, 1)
        .Espacos(4)
        .Texto("0000")
        .Brancos(t.SeuNumero, 25)
        .Identificador("Nosso Número", t.NossoNumero(), 8)
        .Repete('0', 13)
        .BrancosEsq(t.Carteira(), 3)
        .Espacos(21)
        .Texto("I")
        .Texto(codRemessa)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Zeros(fpNumero, 3)
        .Texto("00000")
        .Zeros(DefineEspecieDoc(t), 2)
        .Texto(DefineAceite(t))
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(CnabCopy(instrucao1, 1, 2))
        .Zeros(Trim(t.Instrucao2), 2)
        .Valor(t.ValorMoraJuros, 13)
        .Zeros(Trim(dataDesconto).empty() ? "000000" : dataDesconto, 6)
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(tipoSacado)
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 30)
        .Espacos(10)
        .Brancos(endereco, 40)
        .Brancos(s.Bairro, 12)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Brancos(a.NomeAvalista, 30)
        .Espacos(4)
        .Zeros(Trim(dataMora).empty() ? "000000" : dataMora, 6)
        .Zeros(comProtesto ? DiasAposVencimento(t, t.DataProtesto(), "Prazo de protesto") : 0, 2)
        .Espacos(1)
        .Zeros(sequencia(), 6);
    // Must come before the optional records below, whose numbers are taken from the list's new
    // length.
    aRemessa.Add(r.FimMaiusculas());

    // The fine travels in a record of its own. PercentualMulta holds either a percentage or a
    // fixed amount, as MultaValorFixo tells, and both are written in hundredths: 2.5 becomes 250,
    // that is "0000000000250".
    if (t.PercentualMulta > 0)
    {
        TZOVaRegistroCNAB m(400);
        m.Texto("2")
            .Texto(t.MultaValorFixo ? "1" : "2")
            .Data(t.DataMulta, "ddmmyyyy")
            .Zeros(CnabCentesimos(t.PercentualMulta), 13)
            .Espacos(371)
            .Zeros(sequencia(), 6);
        aRemessa.Add(m.FimMaiusculas());
    }
    // The guarantor's e-mail, not the name, decides whether this record exists; the name already
    // went out in the detail. Its widths also add up to 400.
    if (!Trim(a.Email).empty())
    {
        TZOVaRegistroCNAB g(400);
        g.Texto("5")
            .Brancos(a.Email, 120)
            .Texto(tipoSacado)
            .Zeros(OnlyNumber(a.CNPJCPF), 14)
            .Brancos(Endereco(a.Logradouro, a.Numero, a.Complemento), 40)
            .Brancos(a.Bairro, 12)
            .Zeros(OnlyNumber(a.CEP), 8)
            .Brancos(a.Cidade, 15)
            .Brancos(a.UF, 2)
            .Espacos(180)
            .Zeros(sequencia(), 6);
        aRemessa.Add(g.FimMaiusculas());
    }
}

// Reads a CNAB 400 return in a fixed order: bank, header fields, the issuer's data from the first
// detail, and then one title for each detail of type "1".
void TZOVaBancoItau::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string nome = CnabLerTexto(h, 47, 30);
    const std::string agencia = CnabLerTexto(h, 27, 4);
    const std::string conta = CnabLerTexto(h, 33, 5);
    const std::string digitoConta = CnabCopy(h, 38, 1);
    // File number at 109-113 and credit date at 114-119 belong to the return's header; the
    // remittance header has blanks there.
    b.NumeroArquivo = int(CnabLerNumero(h, 109, 5));
    b.DataArquivo = CnabLerData(h, 95, 6);
    b.DataCreditoLanc = CnabLerData(h, 114, 6);

    // The issuer's inscription sits in the first detail; a file without details has none to check.
    if (aRetorno.Count() >= 3)
    {
        const std::string &l1 = aRetorno[1];
        const bool cpf = CnabLerNumero(l1, 2, 2) == 1;
        // The inscription fills 4-17. A CPF has 11 digits and sits at the right end, so it begins
        // at 7, after three filling positions; a CNPJ takes all 14.
        const std::string cnpjcpf = cpf ? CnabCopy(l1, 7, 11) : CnabCopy(l1, 4, 14);
        // Runs before the issuer is overwritten below, so the file is compared with the data the
        // caller configured, not with itself.
        ValidarDadosRetorno(agencia, conta, cnpjcpf, false);
        // The issuer takes the file's data just when the caller asked for it; otherwise the
        // configured one stays as it is.
        if (b.LeCedenteRetorno)
        {
            ced.TipoInscricao = cpf ? pFisica : pJuridica;
            ced.Nome = nome;
            ced.setCNPJCPF(cnpjcpf);
            ced.setAgencia(agencia);
            ced.AgenciaDigito = "0";
            ced.setConta(conta);
            ced.ContaDigito = digitoConta;
        }
    }

    // Cleared after the checks, so a file for which they raise leaves the titles of the earlier
    // reading in place.
    b.ListadeBoletos.Clear();
    // Leaves out the first and the last line, the header and the trailer. Written as i + 1 < Count
    // because Count() - 1 in unsigned arithmetic would wrap round for an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Records of other types between the details are passed over without creating a title.
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        // Columns 38-62, the same ones in which the remittance detail sends this text, so the
        // user's own reference comes back as it was sent.
        t.SeuNumero = CnabCopy(l, 38, 25);
        // In the return this number stands at 117-126, while the remittance detail writes it at
        // 111-120.
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        t.setCarteira(CnabCopy(l, 83, 3));
        // Has to come before the reasons are read: the occurrence type it fills in decides where
        // they stand and how long they are.
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.Sacado.NomeSacado = CnabLerTexto(l, 325, 30);
        const TZOVaTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // These occurrences carry one reason of the bank's four-digit lists at 302-305; the others four
        // two-digit reasons. A zero reason is no reason; a letter or blank one is kept as read.
        const bool quatroDigitos = tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
                                   tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
        // Reads one reason by position and length. The digit test comes first, so just texts of
        // digits are turned into a number: "00" and "0000" are dropped, while "A1" goes straight
        // on to the title.
        const auto motivo = [&](size_t pos, size_t len) {
            const std::string cod = CnabCopy(l, pos, len);
            if (StrIsNumber(cod) && CnabNumero(cod) == 0)
                return;
            AdicionarMotivo(t, cod);
        };
        // Two-digit reasons stand at 378, 380, 382 and 384. For occurrence 03 the text "03140000"
        // gives the reasons 03 and 14 and drops the two zero pairs; for occurrence 25 the single
        // code "1339" is read at 302-305.
        if (quatroDigitos)
            motivo(302, 4);
        else
            for (size_t m = 0; m < 4; ++m)
                motivo(378 + 2 * m, 2);
        t.EspecieDoc = ConverteEspecieDoc(int(CnabLerNumero(l, 174, 2)));
        LerValoresRetorno400(t, l);
        t.setNossoNumero(CnabCopy(l, 63, 8));
        t.setCarteira(CnabCopy(l, 83, 3));
        // Assigned after LerValoresRetorno400, so the amount at 176-188 is the one that stays,
        // whatever that method stored.
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.CodigoLiquidacao = CnabCopy(l, 393, 2);
        // Works on the code stored in the line above, so the two assignments keep this order.
        t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
        t.Liquidacao.Banco = int(CnabLerInt(l, 166, 3, -1));
        t.Liquidacao.Agencia = CnabLerTexto(l, 169, 4);
        t.Liquidacao.Origem.clear();
        t.DataCredito = CnabLerData(l, 296, 6);
        // The date at 111-116 is stored here whatever the occurrence is, so a filled DataBaixa
        // does not by itself mean that the title was written off.
        t.DataBaixa = CnabLerData(l, 111, 6);
    }
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

void TZOVaBancoItau::DefineDataProtestoNegativacao(const TZOVaTitulo &t)
{
    // Leaves its result in two fields, which GerarRegistroTransacao240 copies right after the
    // call. The code decides: 7 takes the negativation's date and days, 3 and 8 take none, and any
    // other code keeps those of the protest.
    const std::string codProtesto = DefineCodigoProtesto(t);
    // Negativation takes its own date and days; no protest and no negativation take none.
    fDataProtestoNegativacao = t.DataProtesto();
    fDiasProtestoNegativacao = t.DiasDeProtesto();
    if (codProtesto == "7")
    {
        fDataProtestoNegativacao = t.DataNegativacao();
        fDiasProtestoNegativacao = t.DiasDeNegativacao();
    }
    else if (codProtesto == "3" || codProtesto == "8")
    {
        // An empty date makes comProtesto false in the caller, so the days go out as 00 even if
        // the title still holds a protest date.
        fDataProtestoNegativacao = TDateTime();
        fDiasProtestoNegativacao = 0;
    }
}

// Builds segments P and Q, and R where the occurrence calls for it, and returns them as one text.
// The title is not changed; the class's counters move at the end.
std::string TZOVaBancoItau::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // Kept in a field because the three segments and the test for segment R use it. It is replaced
    // for each title, so it holds the code of the last one built.
    fTipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string codProtesto = DefineCodigoProtesto(t);
    // Must run before the two copies below, which would otherwise still hold the previous title's
    // date and days.
    DefineDataProtestoNegativacao(t);
    const TDateTime dataProtesto = fDataProtestoNegativacao;
    const int diasProtesto = fDiasProtestoNegativacao;
    // Unlike the CNAB 400 detail, which counts the days between the two dates, this layout sends
    // the title's own number of days; the date just decides whether they are sent at all.
    const bool comProtesto = dataProtesto.value() > 0 && dataProtesto > t.Vencimento();
    // Checked before a segment is built. Days above 99 do not matter when the protest is not sent,
    // since 00 is written then.
    if (comProtesto && diasProtesto > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(diasProtesto) +
                                   " dias não cabe nas duas posições do Itaú");
    // A write-off date on or before the due date asks for nothing: the code and the days go out as
    // zeros. A date ten days after it gives "1" and "10".
    const bool baixa = t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento();
    const bool comR = Registro240ComR(fTipoOcorrenciaRemessa);
    // Counted only once the title's segments are all built: a title that fails leaves the counters as they were.
    int seq = fpQtdRegsLote;
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        // The 17 positions shared by the segments: bank, batch 0001, record type 3, sequence in
        // the batch, segment letter, a blank and the occurrence. The sequence is raised before it
        // is written, so with the counter at 0 segment P is 00001 and Q is 00002.
        r.Zeros(fpNumero, 3)
            .Texto("0001")
            .Texto("3")
            .Zeros(++seq, 5)
            .Texto(segmento)
            .Espacos(1)
            .Texto(fTipoOcorrenciaRemessa);
    };

    TZOVaRegistroCNAB p(240);
    inicio(p, "P");
    // With the 17 leading positions the widths add up to 240. The wallet lands at 38-40, the nosso
    // número at 41-48 and its digit at 49, the columns that the two position methods for returns
    // name for CNAB 240.
    p.Texto("0")
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Espacos(1)
        .Texto("0000000")
        .Identificador("Conta", OnlyNumber(c.Conta()), 5)
        .Espacos(1)
        .Brancos(c.ContaDigito, 1)
        .BrancosEsq(t.Carteira(), 3)
        .Identificador("Nosso Número", t.NossoNumero(), 8)
        .Texto(CalcularDigitoVerificador(t))
        .Espacos(8)
        .Texto("00000")
        .Brancos(t.NumeroDocumento, 10)
        .Espacos(5)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Texto("0")
        .Brancos(DefineEspecieDoc(t), 2)
        .Texto(DefineAceite(t))
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto("0")
        .Zeros(DefineDataMoraJuros(t, "ddmmyyyy"), 8)
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto("0")
        .Zeros(DefineDataDesconto(t, "ddmmyyyy"), 8)
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero, 25)
        .Texto(codProtesto)
        .Zeros(comProtesto ? diasProtesto : 0, 2)
        .Texto(baixa ? "1" : "0")
        .Zeros(baixa ? DiasAposVencimento(t, t.DataBaixa, "Prazo de baixa") : 0, 2)
        .Repete('0', 13)
        .Espacos(1);

    TZOVaRegistroCNAB q(240);
    inicio(q, "Q");
    // Payer first, then the guarantor from position 154 on. Again the 17 leading positions and
    // these widths make 240.
    q.Texto(DefineTipoSacado(t))
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 30)
        .Espacos(10)
        .Brancos(Endereco(s.Logradouro, s.Numero, s.Complemento), 40)
        .Brancos(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Texto(DefineTipoSacadoAvalista(t))
        .Zeros(OnlyNumber(a.CNPJCPF), 15)
        .Brancos(a.NomeAvalista, 30)
        .Espacos(10)
        .Texto("000")
        .Espacos(28);

    TZOVaRegistroCNAB r(240);
    // Declared outside the condition because the final join names it, but started just inside:
    // inicio raises the sequence, and a segment that is not sent must not use up a number.
    if (comR)
    {
        inicio(r, "R");
        const bool multa = t.PercentualMulta > 0;
        // The first 48 positions go out as zeros, and the fine follows at 66-89: one position for
        // its kind, eight for the date and fifteen for the value in hundredths. Without a fine the
        // kind is "0", the date is empty and the value is zero.
        r.Texto("0")
            .Texto("00000000")
            .Repete('0', 15)
            .Texto("0")
            .Texto("00000000")
            .Repete('0', 15)
            .Texto(!multa             ? "0"
                   : t.MultaValorFixo ? "1"
                                      : "2")
            .Data(multa ? t.DataMulta : TDateTime(), "ddmmyyyy")
            .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
            .Espacos(10)
            .Espacos(40)
            .Espacos(60)
            .Texto("00000000")
            .Texto("00000000")
            .Espacos(1)
            .Repete('0', 12)
            .Espacos(2)
            .Texto("0")
            .Espacos(9);
    }
    std::string texto = comR ? CnabJuntar(p, q, r) : CnabJuntar(p, q);
    // Takes over the local count now that nothing of this title is left to build. A registration
    // moves it by three, an occurrence without segment R by two.
    fpQtdRegsLote = seq;
    // Counts titles, not segments, so it grows by one whether two or three records were written.
    ++fpQtdRegsCobranca;
    fpVlrRegsCobranca += t.ValorDocumento().toDouble();
    return texto;
}
