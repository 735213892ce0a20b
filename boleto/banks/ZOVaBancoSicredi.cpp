// ZOVaBancoSicredi.cpp - Sicredi (748), "Cobrança Sicredi" CNAB 400 and CNAB 240 layouts and code tables.
#include "boleto/banks/ZOVaBancoSicredi.h"

#include <filesystem>

#include "boleto/ZOVaTabelaCodigos.h"

namespace
{

// ----- return occurrences (manual: "Códigos de ocorrência", 109-110 / segment T 016-017) -----------------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {36, toRetornoBaixaRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
};

// The same number can mean different things in the two layouts, so these rows can't be merged with
// kRetorno240. Code 24 is an entry refused for its postal code here and a withdrawal from the
// notary there; that withdrawal is 34 here. Code 27 is a refused write-off here, while CNAB 240
// gives that kind 36.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

// Codes that read alike in both layouts. Apart from 10, which gives the same kind here and in
// kRetorno400, no code of this table is in a layout table. Keep it so: a new code whose meaning
// depends on the layout belongs in kRetorno240 or kRetorno400.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfRecPedidoNegativacao},
    {79, toRetornoConfRecPedidoExclusaoNegativacao},
    {80, toRetornoConfEntradaNegativacao},
    {81, toRetornoEntradaNegativacaoRejeitada},
    {82, toRetornoConfExclusaoNegativacao},
    {83, toRetornoExclusaoNegativacaoRejeitada},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos},
    {85, toRetornoOcorrenciaInfOutrosMotivos},
};

// The order of the three members matters: CNAB 240 rows, CNAB 400 rows, then the shared ones. The
// look-ups receive this set together with a flag that is true for c240, and serve both directions,
// code to kind and kind to code.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// Member to code: the same pairs, and the write-off of any kind reads back as "09".
constexpr TZOVaCodigoTipo kCodigoComum[] = {
    {9, toRetornoBaixado},
};

// Found by code, not by kind: TipoOcorrenciaToDescricao first turns the kind into its code and
// then looks here. The numbers must therefore agree with kRetorno240, or a kind would show the
// text of another one.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {7, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, "36-Baixa Rejeitada"},
    {51, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, "52-Título Dda não Reconhecido Pelo Pagador"},
};

// The texts for the codes of kRetorno400. Codes 24 and 27 are also in kTexto240 with other
// meanings, which is why the layout picks the table before the code is looked up.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {10, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, "15-Liquidação em Cartório"},
    {24, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, "27-Baixa Rejeitada"},
    {29, "29-Rejeição do Pagador"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, "35-Aceite do Pagador"},
};

// Searched after the table of the layout gave nothing, so a row there would win over a row here
// with the same code.
constexpr TZOVaCodigoTexto kTextoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Entrada de Título em Cartório"},
    {28, "28-Débito de Tarifas Custas"},
    {30, "30-Alteração Rejeitada"},
    {78, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, "80-Confirmação de Entrada de Negativação"},
    {81, "81-Entrada de Negativação Rejeitada"},
    {82, "82-Confirmação de Exclusão de Negativação"},
    {83, "83-Exclusão de Negativação Rejeitada"},
    {84, "84-Exclusão de Negativação por Outros Motivos"},
    {85, "85-Ocorrência Informacional por Outros Motivos"},
};

// ----- remittance movement codes -------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {45, toRemessaNegativacaoSerasa},
    {75, toRemessaExcluirNegativacaoSerasa},
    {76, toRemessaExcluirNegativacaoSerasaBaixar},
};

// Cancelling a protest has other numbers here than in CNAB 400: 10 and 11 instead of 18 and 19.
// The changes of discount and interest (7, 8, 12, 13, 16 and 17) have rows in this layout only.
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {12, toRemessaAlterarJurosMora},
    {13, toRemessaDispensarJuros},
    {16, toRemessaAlterarDesconto},
    {17, toRemessaNaoConcederDesconto},
    {31, toRemessaOutrasOcorrencias},
    {45, toRemessaNegativacaoSerasa},
    {75, toRemessaExcluirNegativacaoSerasa},
    {76, toRemessaExcluirNegativacaoSerasaBaixar},
};

// One table for reading a movement code back, whatever the layout. It follows the CNAB 400
// numbers, so the protest cancellations are 18 and 19. A code without a row becomes
// toRemessaRegistrar in CodOcorrenciaToTipoRemessa.
constexpr TZOVaCodigoTipo kRemessaParaTipo[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// ----- reasons (manual: "Motivos de ocorrência") ---------------------------------------------------------------
//
// Reason codes are two characters, digits or letters; a table row keeps the code as the file writes it.

struct TMotivo
{
    // Compared whole with the result of CodigoMotivo, which gives a one-digit number its zero. A
    // row must therefore be written "01"; a row "1" would not be found.
    const char *Codigo;
    // The full text shown to the user, with its code already in front, so callers add nothing to
    // it.
    const char *Texto;
};

// CNAB 240 rejections, confirmations and refused changes (FEBRABAN "Motivo da ocorrência", list C047).
constexpr TMotivo kRejeicao240[] = {
    {"01", "01 - Código do banco inválido"},
    {"02", "02 - Código do registro detalhe inválido"},
    {"03", "03 - Código do segmento inválido"},
    {"04", "04 - Código de movimento não permitido para carteira"},
    {"05", "05 - Código de movimento inválido"},
    {"06", "06 - Tipo/número de inscrição do beneficiário inválidos"},
    {"07", "07 - Agência/conta/DV inválido"},
    {"08", "08 - Nosso número inválido"},
    {"09", "09 - Nosso número duplicado"},
    {"10", "10 - Carteira inválida"},
    {"11", "11 - Forma de cadastramento do título inválido"},
    {"12", "12 - Tipo de documento inválido"},
    {"13", "13 - Identificação da emissão do boleto inválida"},
    {"14", "14 - Identificação da distribuição do boleto inválida"},
    {"15", "15 - Características da cobrança incompatíveis"},
    {"16", "16 - Data de vencimento inválida"},
    {"17", "17 - Data de vencimento anterior a data de emissão"},
    {"18", "18 - Vencimento fora do prazo de operação"},
    {"19", "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {"20", "20 - Valor do título inválido"},
    {"21", "21 - Espécie do título inválida"},
    {"22", "22 - Espécie não permitida para a carteira"},
    {"23", "23 - Aceite inválido"},
    {"24", "24 - Data da emissão inválida"},
    {"25", "25 - Data da emissão posterior a data de entrada"},
    {"26", "26 - Código de juros de mora inválido"},
    {"27", "27 - Valor/taxa de juros de mora inválido"},
    {"28", "28 - Código do desconto inválido"},
    {"29", "29 - Valor do desconto maior ou igual ao valor do título"},
    {"30", "30 - Desconto a conceder não confere"},
    {"31", "31 - Concessão de desconto - já existe desconto anterior"},
    {"32", "32 - Valor do IOF inválido"},
    {"33", "33 - Valor do abatimento inválido"},
    {"34", "34 - Valor do abatimento maior ou igual ao valor do título"},
    {"35", "35 - Valor a conceder não confere"},
    {"36", "36 - Concessão de abatimento - já existe abatimento aAnterior"},
    {"37", "37 - Código para protesto inválido"},
    {"38", "38 - Prazo para protesto inválido"},
    {"39", "39 - Pedido de protesto não permitido para o título"},
    {"40", "40 - Título com ordem de protesto emitida"},
    {"41", "41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {"42", "42 - Código para baixa/devolução inválido"},
    {"43", "43 - Prazo para baixa/devolução inválido"},
    {"44", "44 - Código da moeda inválido"},
    {"45", "45 - Nome do pagador não informado"},
    {"46", "46 - Tipo/número de inscrição do pagador inválidos"},
    {"47", "47 - Endereço do pagador não informado"},
    {"48", "48 - CEP inválido"},
    {"49", "49 - CEP sem praça de cobrança (não localizada)"},
    {"50", "50 - CEP referente a um banco correspondente"},
    {"51", "51 - CEP incompatível com a unidade da federação"},
    {"52", "52 - Unidade da federação inválida"},
    {"53", "53 - Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "54 - Sacador/avalista não informado"},
    {"55", "55 - Nosso número no banco correspondente não informado"},
    {"56", "56 - Código do banco correspondente não informado"},
    {"57", "57 - Código da multa inválido"},
    {"58", "58 - Data da multa inválida"},
    {"59", "59 - Valor/percentual da multa inválido"},
    {"60", "60 - Movimento para título não cadastrado"},
    {"61", "61 - Alteração da agência cobradora/DV inválida"},
    {"62", "62 - Tipo de impressão inválido"},
    {"63", "63 - Entrada para título já cadastrado"},
    {"64", "64 - Número da linha inválido"},
    {"79", "79 - Data de juros de mora inválida"},
    {"80", "80 - Data do desconto inválida"},
    {"84", "84 - Número autorização inexistente"},
    {"85", "85 - Título com pagamento vinculado"},
    {"86", "86 - Seu número inválido"},
    {"87", "87 - e-mail/SMS enviado"},
    {"88", "88 - e-mail lido"},
    {"89", "89 - e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {"90", "90 - e-mail devolvido - caixa postal cheia "},
    {"91", "91 - e-mail/número do celular do pagador não informado"},
    {"92", "92 - Pagador optante por boleto eletrônico - e-mail não enviado"},
    {"93", "93 - Código para emissão de boleto não permite envio de e-mail"},
    {"94", "94 - Código da carteira inválido para envio e-mail"},
    {"95", "95 - Contrato não permite o envio de e-mail"},
    {"96", "96 - Número de contrato inválido"},
    {"97", "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {"98", "98 - Rejeição de dispensa de prazo limite de recebimento"},
    {"99", "99 - Rejeição da alteração do número do título dado pelo beneficiário"},
    {"A1", "A1 - Rejeição da alteração do número controle do participante"},
    {"A2", "A2 - Rejeição da alteração dos dados do pagador"},
    {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4 - Sacado DDA"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7 -  Título já se encontra na situação Pretendida"},
    {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
};

// Reasons of a settlement. The codes overlap with the other lists: "01" is "Por saldo" here, an
// invalid bank code in kRejeicao240 and a statement fee in kTarifas240. The kind of occurrence has
// to choose the table first.
constexpr TMotivo kLiquidacao240[] = {
    {"01", "01 - Por saldo"},
    {"02", "02 - Por conta"},
    {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"},
    {"05", "05 - Compensação convencional"},
    {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"},
    {"08", "08 - Em cartório"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"},
    {"31", "31 - Liquidação em banco correspondente"},
};

// Write-off reasons, 09 to 15. They share no code with kLiquidacao240, so a write-off can search
// this list and then that one without one hiding the other.
constexpr TMotivo kBaixa240[] = {
    {"09", "09 - Comandada banco"},           {"10", "10 - Comandada cliente arquivo"},
    {"11", "11 - Comandada cliente on-line"}, {"12", "12 - Decurso prazo - cliente"},
    {"13", "13 - Decurso prazo - banco"},     {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
};

// Fees and costs, used for toRetornoDebitoTarifas. Two of the codes start with a letter, which is
// why that kind is not in kNumericos240.
constexpr TMotivo kTarifas240[] = {
    {"01", "01 - Tarifa de extrato de posição"},
    {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"},
    {"04", "04 - Tarifa de protesto"},
    {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"},
    {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"},
    {"10", "10 - Custas de cartório distribuidor"},
    {"11", "11 - Custas de edital"},
    {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa sobre prorrogação de vencimento"},
    {"18", "18 - Tarifa sobre alteração de abatimento/desconto"},
    {"19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {"20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Exclusão Negativação"},
};

// CNAB 400 reasons by occurrence member ("código-descrição", without blanks).
struct TMotivoOcorrencia
{
    // Half of the key: a code means something only together with its kind. "00" appears for many
    // kinds with a different text each time.
    TZOVaTipoOcorrencia Tipo;
    // Two characters, apart from the "A" and "D" of the protest instruction. It is compared whole
    // and with its case, so "c6" does not match "C6".
    const char *Codigo;
    // Carries its code in front, as the default texts built in CodMotivoRejeicaoToDescricao do.
    const char *Texto;
};

// This list does three jobs. It gives the text of a reason, it tells MotivoIlegivel which letter
// codes a kind accepts, and the mere presence of a kind decides between the two default texts.
// Adding the first row for a kind therefore also changes what its unlisted codes read as, unless
// the kind is in kNaoIdentificados400.
constexpr TMotivoOcorrencia kMotivos400[] = {
    {toRetornoAbatimentoCancelado, "00", "00-Ocorrência aceita, abatimento cancelado"},
    {toRetornoAbatimentoConcedido, "00", "00-Ocorrência aceita, abatimento concedido"},
    {toRetornoAlteracaoDadosRejeitados, "C5", "C5-Título rejeitado pela centralizadora"},
    {toRetornoAlteracaoDadosRejeitados, "C6", "C6-Título já liquidado"},
    {toRetornoAlteracaoDadosRejeitados, "C7", "C7-Título já baixado"},
    {toRetornoAlteracaoDadosRejeitados, "01", "01-Código do Banco inválido"},
    {toRetornoAlteracaoDadosRejeitados, "05", "05-Código da ocorrência não numérico"},
    {toRetornoAlteracaoDadosRejeitados, "08", "08-Nosso número inválido"},
    {toRetornoAlteracaoDadosRejeitados, "15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {toRetornoAlteracaoDadosRejeitados, "28", "28-Não implementado"},
    {toRetornoAlteracaoDadosRejeitados, "29", "29-Valor do desconto maior/igual ao valor do título"},
    {toRetornoAlteracaoDadosRejeitados, "33", "33-Valor do abatimento inválido"},
    {toRetornoAlteracaoDadosRejeitados, "34", "34-Valor do abatimento maior/igual ao valor do título"},
    {toRetornoAlteracaoDadosRejeitados, "38", "38-Prazo para protesto inválido"},
    {toRetornoAlteracaoDadosRejeitados, "39", "39-Pedido de protesto não permitido para o título"},
    {toRetornoAlteracaoDadosRejeitados, "40", "40-Título com ordem de protesto emitido"},
    {toRetornoAlteracaoDadosRejeitados, "60", "60-Movimento para título não cadastrado"},
    {toRetornoBaixadoInstAgencia, "00", "00-Ocorrência aceita, baixado cfe. instruções na agência"},
    {toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
    {toRetornoBaixadoViaArquivo, "00", "00-Ocorrência aceita, baixado automaticamente via arquivo"},
    {toRetornoBaixaRejeitada, "A1", "A1-Praça do sacado não cadastrada"},
    {toRetornoBaixaRejeitada, "C6", "C6-Título já liquidado"},
    {toRetornoBaixaRejeitada, "C5", "C5-Título rejeitado pela centralizadora"},
    {toRetornoBaixaRejeitada, "C7", "C7-Título já baixado"},
    {toRetornoBaixaRejeitada, "00", "00-Ocorrência aceita, baixa rejeitada"},
    {toRetornoBaixaRejeitada, "07", "07-Agência\\Conta\\dígito inválidos"},
    {toRetornoBaixaRejeitada, "08", "08-Nosso número inválido"},
    {toRetornoBaixaRejeitada, "15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {toRetornoBaixaRejeitada, "10", "10-Carteira inválida"},
    {toRetornoBaixaRejeitada, "40", "40-Título com ordem de protesto emitida"},
    {toRetornoBaixaRejeitada, "60", "60-Movimento para título não cadastrado"},
    {toRetornoDebitoTarifas, "A9", "A9-Tarifa de manutenção de título vencido"},
    {toRetornoDebitoTarifas, "B1", "B1-Tarifa de baixa da carteira"},
    {toRetornoDebitoTarifas, "B2", "B2-Não implementado"},
    {toRetornoDebitoTarifas, "B3", "B3-Tarifa de registro de entrada do título"},
    {toRetornoDebitoTarifas, "E1", "E1-Não implementado"},
    {toRetornoDebitoTarifas, "F5", "F5-Tarifa de entrada na rede SICREDI"},
    {toRetornoDebitoTarifas, "S4", "S4-Tarifa de inclusão negativação"},
    {toRetornoDebitoTarifas, "S5", "S5-Tarifa de exclusão negativação"},
    {toRetornoDebitoTarifas, "03", "03-Tarifa de sustação"},
    {toRetornoDebitoTarifas, "04", "04-Tarifa de protesto"},
    {toRetornoDebitoTarifas, "08", "08-Tarifa de custas de protesto"},
    {toRetornoEntradaEmCartorio, "G2", "G2-Título aceito: sem a assinatura do sacado"},
    {toRetornoEntradaEmCartorio, "G3", "G3-Título aceito: rasurado ou rasgado"},
    {toRetornoEntradaEmCartorio, "G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {toRetornoEntradaEmCartorio, "G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {toRetornoEntradaEmCartorio, "G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
    {toRetornoEntradaRejeitaCEPIrregular, "48", "48-CEP irregular"},
    {toRetornoInstrucaoRejeitada, "A3",
     "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária"},
    {toRetornoInstrucaoRejeitada, "C5", "C5-Título rejeitado pela centralizadora"},
    {toRetornoInstrucaoRejeitada, "C6", "C6-Título já liquidado"},
    {toRetornoInstrucaoRejeitada, "C7", "C7-Título já baixado"},
    {toRetornoInstrucaoRejeitada, "D2", "D2-Espécie de documento não permite protesto/negativação de título"},
    {toRetornoInstrucaoRejeitada, "F3", "F3-Instrução inválida, este título está caucionado/descontado"},
    {toRetornoInstrucaoRejeitada, "G4",
     "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
    {toRetornoInstrucaoRejeitada, "I9", "I9-Não previsto no manual"},
    {toRetornoInstrucaoRejeitada, "L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
    {toRetornoInstrucaoRejeitada, "01", "01-Código do Banco inválido"},
    {toRetornoInstrucaoRejeitada, "08", "08-Nosso número inválido"},
    {toRetornoInstrucaoRejeitada, "10", "10-Carteira inválida"},
    {toRetornoInstrucaoRejeitada, "47", "47-Endereço do sacado não informado"},
    {toRetornoInstrucaoRejeitada, "60", "60-Movimento para título não cadastrado"},
    {toRetornoLiquidado, "A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {toRetornoLiquidado, "C7", "C7-Título já baixado"},
    {toRetornoLiquidado, "H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {toRetornoLiquidado, "H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
    {toRetornoLiquidado, "H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
    {toRetornoLiquidado, "X1", "X1-Regularização centralizadora - Rede Sicredi"},
    {toRetornoLiquidado, "X2", "X2-Regularização centralizadora - Compensação"},
    {toRetornoLiquidado, "X3", "X3-Regularização centralizadora - Banco correspondente"},
    {toRetornoLiquidado, "X4", "X4-Regularização centralizadora - VLB Inferior - via Compensação"},
    {toRetornoLiquidado, "X5", "X5-Regularização centralizadora - VLB Superior - via Compensação"},
    {toRetornoLiquidado, "X0", "X0-Pago com cheque"},
    {toRetornoLiquidado, "X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {toRetornoLiquidado, "X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {toRetornoLiquidado, "X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {toRetornoLiquidado, "X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {toRetornoLiquidado, "XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {toRetornoLiquidado, "XB", "XB-Pago com cheque - bloqueado 144 horas"},
    {toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
    {toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "A8",
     "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "C6", "C6-Título já liquidado"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "H5",
     "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "H6",
     "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "H8",
     "H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "C7", "C7-Título já baixado"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "00", "00-Ocorrência aceita, liquidação após baixa"},
    {toRetornoLiquidadoEmCartorio, "00", "00-Ocorrência aceita, liquidação em cartório"},
    {toRetornoOcorrenciasDoSacado, "M2", "M2-Não reconhecimento da dívida pelo sacado"},
    {toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
    {toRetornoRecebimentoInstrucaoProtestar, "D", "D-Desprezado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "00", "00-Ocorrência aceita, sustação de protesto"},
    {toRetornoRegistroConfirmado, "00", "00-Ocorrência aceita, entrada confirmada"},
    {toRetornoRegistroRecusado, "A3",
     "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    {toRetornoRegistroRecusado, "C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
    {toRetornoRegistroRecusado, "D9", "D9-Registro mensagem para título não cadastrado"},
    {toRetornoRegistroRecusado, "I9", "I9-Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2"},
    {toRetornoRegistroRecusado, "L7",
     "L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
    {toRetornoRegistroRecusado, "08", "08-Nosso número inválido"},
    {toRetornoRegistroRecusado, "10", "10-Carteira inválida"},
    {toRetornoRegistroRecusado, "44", "44-Agência cedente não prevista"},
    {toRetornoRegistroRecusado, "47", "47-Endereco do sacado não informado"},
    {toRetornoRegistroRecusado, "48", "48-CEP irregular"},
    {toRetornoVencimentoAlterado, "00", "00-Ocorrência aceita, vencimento alterado"},
    {toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
    {toRetornoExclusaoNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "N1", "N1-Decurso de Prazo"},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "N2", "N2-Determinação Judicial"},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "N3", "N3-Solicitação de Empresa Conveniada"},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "N4", "N4-Devolução de Comunicado pelos Correios"},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "N5", "N5-Diversos"},
    {toRetornoOcorrenciaInfOutrosMotivos, "N4", "N4-Devolução de Comunicado pelos Correios"},
    {toRetornoOcorrenciaInfOutrosMotivos, "N5", "N5-Diversos"},
};

// Kinds whose unlisted codes read "Motivos não identificados" rather than "Outros Motivos" (CNAB 400).
constexpr TZOVaTipoOcorrencia kNaoIdentificados400[] = {
    toRetornoInstrucaoRejeitada, toRetornoEntradaNegativacaoRejeitada, toRetornoExclusaoNegativacaoRejeitada};

// Returns nullptr for an unknown code rather than an empty text, so the caller can try a second
// table or build the default from the code. The pointer is to a literal of the table and stays
// valid for the whole run.
const char *ProcurarMotivo(std::span<const TMotivo> tabela, std::string_view codigo)
{
    for (const TMotivo &m : tabela)
        if (codigo == m.Codigo)
            return m.Texto;
    return nullptr;
}

// Two characters: a one-digit code gets its zero, a longer one keeps its first two.
std::string CodigoMotivo(std::string_view codigo)
{
    // Blanks go first, so a field of two blanks becomes an empty code.
    const std::string c = Trim(codigo);
    // Only numbers are brought to two characters: "5" becomes "05" and "123" becomes "12". A
    // letter code such as "A8" passes as it is, so it can be compared exactly with the tables.
    return StrIsNumber(c) ? CnabZeros(c, 2).substr(0, 2) : c;
}

// Kinds whose reasons are read as numbers after the letter codes of their list: a code that is neither is no reason
// of theirs and ends the reading. Blanks are the bank's "no reason", as in every return of the engine.
constexpr TZOVaTipoOcorrencia kNumericos400[] = {toRetornoAbatimentoCancelado,
                                                 toRetornoAbatimentoConcedido,
                                                 toRetornoAlteracaoDadosRejeitados,
                                                 toRetornoBaixadoInstAgencia,
                                                 toRetornoBaixadoViaArquivo,
                                                 toRetornoDebitoTarifas,
                                                 toRetornoEntradaRejeitaCEPIrregular,
                                                 toRetornoLiquidado,
                                                 toRetornoLiquidadoAposBaixaOuNaoRegistro,
                                                 toRetornoLiquidadoEmCartorio,
                                                 toRetornoRecebimentoInstrucaoSustarProtesto,
                                                 toRetornoRegistroConfirmado,
                                                 toRetornoRegistroRecusado,
                                                 toRetornoVencimentoAlterado};
// The lists for these kinds, kBaixa240 and kLiquidacao240, hold digits only. Refused changes and
// fees are left out because their lists do have letter codes, such as "A4" and "S4".
constexpr TZOVaTipoOcorrencia kNumericos240[] = {toRetornoBaixado, toRetornoLiquidado,
                                                 toRetornoLiquidadoAposBaixaOuNaoRegistro};

// A plain linear search, enough for these short lists. The span lets one function serve arrays of
// different lengths.
bool Contem(std::span<const TZOVaTipoOcorrencia> tipos, TZOVaTipoOcorrencia t)
{
    return std::find(tipos.begin(), tipos.end(), t) != tipos.end();
}

// Tells whether a reason code can't belong to its kind at all, as opposed to one that is merely
// unlisted. Expects a code already treated by CodigoMotivo. LerMotivo and
// CodMotivoRejeicaoToDescricao both ask it, so they agree on what is refused.
bool MotivoIlegivel(TZOVaLayoutRemessa layout, TZOVaTipoOcorrencia t, const std::string &codigo)
{
    // Blanks and any number are accepted before the kind is looked at. An unlisted number such as
    // "77" is not refused; it ends up with a default text.
    if (codigo.empty() || StrIsNumber(codigo))
        return false;
    // In CNAB 240 a code with a letter is refused for the kinds of kNumericos240 and let through
    // for the others, even when their list does not have it.
    if (layout == c240)
        return Contem(kNumericos240, t);
    // In CNAB 400 the kind's own letter codes are let through. For toRetornoLiquidado "C6" is in
    // the list and passes, while "ZZ" is refused. For toRetornoBaixaRejeitada, which is not in
    // kNumericos400, "ZZ" passes and takes a default text.
    return Contem(kNumericos400, t) &&
           std::none_of(std::begin(kMotivos400), std::end(kMotivos400),
                        [&](const TMotivoOcorrencia &m) { return m.Tipo == t && codigo == m.Codigo; });
}

// ----- the other-data complement (manual: "Alteração de outros dados", position 071) ----------------------------

constexpr struct
{
    // The kind is the key for both look-ups, one giving the letter for the remittance and the
    // other the text for people. A kind without a row gives an empty string in either.
    TZOVaComplementoOcorrenciaOutrosDados Tipo;
    // Codigo fills the single position the detail record keeps for it, so it must stay one
    // character long.
    const char *Codigo, *Descricao;
} kComplementos[] = {
    {TCompDesconto, "A", "Desconto"},
    {TCompJurosDia, "B", "Juros por dia"},
    {TCompDescontoDiasAntecipacao, "C", "Desconto por dia de antecipação "},
    {TCompDataLimiteDesconto, "D", "Data limite para concessão de desconto"},
    {TCompCancelaProtestoAutomatico, "E", "Cancelamento de protesto automático "},
    {TCompCarteiraCobranca, "F", "Carteira de cobrança"},
    {TCompCancelaNegativacaoAutomatica, "G", "Cancelamento de negativação automática"},
};

// Whole days from the due date, in a field of two positions: 120 days fail the title instead of becoming "12".
std::string Dias2(const TZOVaTitulo &t, TDateTime data, const char *o)
{
    // The casts drop the time of day, so only calendar days count: a due date of 45000 and a date
    // of 45010.75 give 10.
    const int64_t dias = int64_t(data.value()) - int64_t(t.Vencimento().value());
    // Refused rather than cut, because a shortened number would still look like a valid term. 99
    // days are the longest that pass.
    if (dias > 99)
        throw EZOVaBoletoException(std::string("Prazo de ") + o + " de " + std::to_string(dias) +
                                   " dias não cabe nas duas posições do Sicredi");
    // Writes the days with their leading zero, so 5 days give "05".
    return CnabZeros(dias, 2);
}

// The date field at `pos1` written "yyyymmdd"; 0 when blank or zeros, refused when it is not a date.
TDateTime DataAnoMesDia(std::string_view linha, size_t pos1)
{
    // Positions count from 1, as in the bank's tables, while the substr calls below count from 0.
    const std::string d = CnabCopy(linha, pos1, 8);
    // Anything but a full field of eight characters counts as no date instead of an error, so an
    // absent optional date does not stop the reading.
    if (d.size() != 8)
        return TDateTime();
    try
    {
        // The shared reader takes the day first, so the parts are turned round: "20240531" becomes
        // "31052024" and is then read from position 1 of that copy.
        return CnabLerData(d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4), 1, 8);
    }
    catch (const EZOVaCampoIlegivel &)
    {
        // Raised again against the original line, since the exception just caught knows only
        // position 1 of the temporary copy.
        CnabCampoIlegivel("Data", linha, pos1, 8); // the line, not the reordered copy, so that it can be named
    }
}

// The year of a date in two digits ("99" for no date, as the year 1899 of the zero date).
std::string AnoDoisDigitos(TDateTime d)
{
    int a, m, dia;
    DecodeDate(d, a, m, dia);
    // The remainder is zero-filled, so 2024 gives "24" and 2005 gives "05". The result is two
    // characters long, which the nosso número relies on when it is split again.
    return CnabZeros(a % 100, 2);
}

// Turns a date before 2000, the zero date included, into no date at all. The discount dates of the
// CNAB 400 records go through it, so an unset date is not written as one of 1899.
TDateTime DataDesde2000(TDateTime d)
{
    return d >= EncodeDate(2000, 1, 1) ? d : TDateTime();
}

// While a reader runs the nosso número takes the nine digits of the file; the maximum comes back afterwards,
// also when the reading fails.
class TNossoNumeroLargo
{
public:
    // The old maximum is read in the initialiser list, before the body raises it; the other way
    // round the destructor would restore 9. The nine digits are the year, the generation code, a
    // sequence of five and the check digit, where the remittance side keeps only the sequence.
    explicit TNossoNumeroLargo(TZOVaBancoClass &b) : fBanco(b), fAntes(b.TamanhoMaximoNossoNum())
    {
        b.setTamanhoMaximoNossoNum(9);
    }
    // Runs on every way out of the reader, exceptions included, so a failed return does not leave
    // the next remittance with the wide limit.
    ~TNossoNumeroLargo() { fBanco.setTamanhoMaximoNossoNum(fAntes); }
    // A copy would restore the maximum twice, the first time while the reader still needs the wide
    // one.
    TNossoNumeroLargo(const TNossoNumeroLargo &) = delete;
    TNossoNumeroLargo &operator=(const TNossoNumeroLargo &) = delete;

private:
    // A reference, not an owner: the object has to live no longer than the bank it was made from.
    // In the readers it is a local variable of a method of that same bank.
    TZOVaBancoClass &fBanco;
    // The maximum found on construction, not a fixed 5, so a limit changed elsewhere comes back as
    // it was.
    int fAntes;
};

} // namespace

// Sets what the shared engine needs to know about this bank. Several values are tied to code
// below: the five digits of the nosso número are the sequence NossoNumeroCompleto takes, and
// fpNumero is what LerRetorno240 compares the file with.
TZOVaBancoSicredi::TZOVaBancoSicredi(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 748;
    fpDigito = 10;
    fpNome = "Sicredi";
    // Covers the sequence alone; the year, generation code and digit are added by
    // NossoNumeroCompleto. The return readers raise it to 9 for as long as they run.
    fpTamanhoMaximoNossoNum = 5;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 1;
    fpCodigosMoraAceitos = "AB012";
    fpCodigosGeracaoAceitos = "23456789";
    // Written in the file header of CNAB 240, while fpLayoutVersaoLote goes into the batch header.
    // The CNAB 400 header has its own fixed "2.00".
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
}

void TZOVaBancoSicredi::IniciarRemessa()
{
    // After the shared reset the kept date is cleared too. Without this, an object used for a
    // second file could write the first file's date in its details until a new CNAB 400 header is
    // made.
    TZOVaBancoClass::IniciarRemessa();
    fDataGravacao.clear();
}

std::string TZOVaBancoSicredi::GetLocalPagamento() const
{
    return "Pagável preferencialmente nas cooperativas de crédito do " + fpNome;
}

// ----- own number and barcode ----------------------------------------------------------------------------------

std::string TZOVaBancoSicredi::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The check digit is the last character of the full number, so both come from one calculation
    // and can't drift apart. The string can't be empty here, because NossoNumeroCompleto ends by
    // appending the digit.
    const std::string completo = NossoNumeroCompleto(t);
    return completo.substr(completo.size() - 1);
}

std::string TZOVaBancoSicredi::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // Split by position: for "24200001" followed by digit 7, the pieces are "24", "200001" and
    // "7", giving "24/200001-7". The n.size() - 3 leaves out the two digits of the year and the
    // check digit.
    const std::string n = NossoNumeroCompleto(t); // year (2), generation and sequence, digit (1)
    return n.substr(0, 2) + "/" + n.substr(2, n.size() - 3) + "-" + n.back();
}

std::string TZOVaBancoSicredi::NossoNumeroCompleto(const TZOVaTitulo &t) const
{
    // Year of the document, generation code and sequence; the digit covers the issuer's agency, post and code
    // before them (weights 2 to 9 from the right, remainders 0 and 1 give 0).
    const TZOVaCedente &c = Cedente();
    // The year comes from the document's date, not from today, so the number stays the same
    // whenever it is worked out again. Changing DataDocumento after a title was printed would
    // change its nosso número and digit.
    std::string numero = AnoDoisDigitos(t.DataDocumento);
    numero += t.CodigoGeracao();
    // Just the last five characters are taken, which keeps the sequence at its fixed width.
    numero += CnabDireita(t.NossoNumero(), 5);
    // Puts the shared calculator back to its standard settings first, since the same fpModulo is
    // used for the barcode with other data and keeps its state between calls.
    fpModulo.CalculoPadrao();
    // The digit covers more than the number shown: agency, two digits of the post, five of the
    // issuer code and then the number so far. A change in any of them gives a new digit for the
    // same sequence.
    fpModulo.setDocumento(c.Agencia() + CnabZeros(c.AgenciaDigito, 2) + CnabZeros(c.CodigoCedente, 5) + numero);
    fpModulo.Calcular();
    // Written as a single character, which holds as long as the calculation yields 0 to 9.
    numero += char('0' + fpModulo.DigitoFinal());
    return numero;
}

std::string TZOVaBancoSicredi::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // The post travels in AgenciaDigito and is filled to two digits: agency 0101, post 5 and code
    // 123 print as "0101.05.00123".
    return c.Agencia() + "." + CnabZeros(c.AgenciaDigito, 2) + "." + CnabZeros(c.CodigoCedente, 5);
}

std::string TZOVaBancoSicredi::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // The first character of the free field; an empty Modalidade counts as "1", and a longer one
    // gives its first character only.
    const std::string modalidade = Trim(c.Modalidade);
    // Twenty-four digits: modality (1), a fixed "1", the nosso número with its digit (9), agency
    // (4), post (2), issuer code (5) and a fixed "10". With the check digit added below, they make
    // the 25 positions of a boleto's free field.
    const std::string corpo = (modalidade.empty() ? std::string("1") : modalidade.substr(0, 1)) + "1" +
                              NossoNumeroCompleto(t) + CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
                              CnabIdentificador("Posto", c.AgenciaDigito, 2) +
                              CnabIdentificador("Código do Cedente", OnlyNumber(c.CodigoCedente), 5) + "10";
    // Must come after the body is complete: NossoNumeroCompleto, called while building it, uses
    // the same fpModulo and would overwrite the document and result set here.
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(corpo);
    fpModulo.Calcular();
    // The free field's own digit goes last; the shared method then builds the whole barcode around
    // it.
    return MontarCodigoBarrasComCampoLivre(t, corpo + std::to_string(fpModulo.DigitoFinal()));
}

std::string TZOVaBancoSicredi::CalcularNomeArquivoRemessa() const
{
    const DOZErUrozor &b = Boleto();
    const std::filesystem::path dir(b.DirArqRemessa);
    // A name chosen by the caller is used as it is, without looking whether the file exists. The
    // search for a free name below is for generated names only.
    if (!b.NomeArqRemessa.empty())
        return (dir / b.NomeArqRemessa).string();
    // Sicredi's names: the issuer code, the month as one character (1-9, O, N, D) and the day.
    int ano, mes, dia;
    // The month comes back as 1 to 12, which kMes[mes - 1] needs to stay inside its twelve
    // letters.
    DecodeDate(Hoje(), ano, mes, dia);
    static constexpr char kMes[] = "123456789OND";
    // Issuer code 12345 on 5 October gives "12345O05": the letter O for October, then the day in
    // two digits.
    const std::string raiz = CnabCopy(Cedente().CodigoCedente, 1, 5) + kMes[mes - 1] + CnabZeros(dia, 2);
    for (const char *ext : {".crm", ".rm2", ".rm3", ".rm4", ".rm5", ".rm6", ".rm7", ".rm8", ".rm9", ".rm0"})
    {
        // The first file of a day ends in .crm, the second in .rm2, and so on to .rm9 and .rm0 for
        // the tenth. The first name not on disk is returned; nothing is created here, so two calls
        // without a file written between them give the same name.
        const std::filesystem::path p = dir / (raiz + ext);
        if (!std::filesystem::exists(p))
            return p.string();
    }
    // Raised when all ten names of the day are taken, so no earlier file gets overwritten.
    throw EZOVaBoletoException("Número máximo de 10 arquivos de remessa alcançado");
}

// ----- code tables ---------------------------------------------------------------------------------------------

std::string TZOVaBancoSicredi::TipoDescontoToString(TZOVaTipoDesconto td) const
{
    // CNAB 240 uses the shared codes; only the CNAB 400 record has the two letters below.
    if (Boleto().LayoutRemessa == c240)
        return TZOVaBancoClass::TipoDescontoToString(td);
    // In CNAB 400 the letter just says how to read the amount: "B" for a percentage and "A" for
    // money. The three percentage kinds are named, so any other kind, no discount included, gives
    // "A".
    const bool percentual = td == tdPercentualAteDataInformada || td == tdPercentualSobreValorNominalDiaCorrido ||
                            td == tdPercentualSobreValorNominalDiaUtil;
    return percentual ? "B" : "A";
}

std::string TZOVaBancoSicredi::CompOcorrenciaOutrosDadosToDescricao(TZOVaComplementoOcorrenciaOutrosDados c) const
{
    for (const auto &l : kComplementos)
        if (l.Tipo == c)
            return l.Descricao;
    // An unknown complement is no error here; the text is simply empty.
    return {};
}

std::string TZOVaBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TZOVaComplementoOcorrenciaOutrosDados c) const
{
    for (const auto &l : kComplementos)
        if (l.Tipo == c)
            return l.Codigo;
    // The empty code ends up as a blank in the detail record, whose field is filled to one
    // position.
    return {};
}

TZOVaTipoOcorrencia TZOVaBancoSicredi::CodOcorrenciaToTipo(int codigo) const
{
    // A code in neither the layout's table nor the common one becomes toRetornoOutrasOcorrencias,
    // so an unexpected occurrence does not stop the reading of a file.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoSicredi::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // Two steps, because toRetornoBaixado is not among the pairs used for reading. A plain
    // write-off is missed by the first look-up and found as 9 in kCodigoComum.
    auto c = ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t);
    if (!c)
        c = ZOVaProcurarCodigo(kCodigoComum, t);
    // A kind in no table gives "02". The result has two characters, as in the file.
    return CnabZeros(c.value_or(2), 2);
}

std::string TZOVaBancoSicredi::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes by way of the code, so the description follows whatever TipoOCorrenciaToCod answers,
    // its defaults included: a plain write-off shows the text of code 9.
    const int codigo = StrToIntDef(TipoOCorrenciaToCod(t), 0);
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The first branch is cast to a span because the two tables are arrays of different types and
    // the conditional needs one common type.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    if (!texto)
        texto = ZOVaProcurarTexto(kTextoComum, codigo);
    // A missing text becomes an empty string; building a std::string from a null pointer would be
    // undefined.
    return texto ? texto : "";
}

std::string TZOVaBancoSicredi::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // The number is turned into text first, 5 into "05", which selects the overload below and does
    // not call this one again.
    return CodMotivoRejeicaoToDescricao(t, CnabZeros(motivo, 2));
}

std::string TZOVaBancoSicredi::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const
{
    // A code the bank's lists do not know: a number takes the "other reasons" text of the layout, anything else
    // stays without a text (the reader then says "Motivo não identificado").
    const std::string codigo = CodigoMotivo(motivo);
    // Numbers and blanks get past this check. The readers already ask the same question in
    // LerMotivo, where the position in the file can be named; here it covers direct calls.
    if (MotivoIlegivel(Boleto().LayoutRemessa, t, codigo))
        throw EZOVaBoletoException("Número ilegível: \"" + std::string(motivo) + "\"");
    // The code zero-filled to two characters, a longer one cut to two, before the layout's default text.
    const std::string dois = codigo.size() < 2 ? std::string(2 - codigo.size(), '0') + codigo : codigo.substr(0, 2);
    const auto outros = [&](const char *sufixo) { return dois + sufixo; };
    if (Boleto().LayoutRemessa == c240)
    {
        // Stays null until a table has the code; what is still null after the switch takes the
        // default text.
        const char *texto = nullptr;
        switch (t)
        {
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado:
            // Confirmations share the rejection list with refused entries, changes and
            // instructions. "08" gives the text of an invalid nosso número in all four cases.
            texto = ProcurarMotivo(kRejeicao240, codigo);
            // Of this group only a number takes the default text.
            if (!texto && !StrIsNumber(codigo))
                return {};
            break;
        // A write-off tries its own list and then falls into the settlement list. "10" is found at
        // once, while "03" is missing here and is read as a settlement at the counter.
        case toRetornoBaixado: texto = ProcurarMotivo(kBaixa240, codigo); [[fallthrough]];
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
            // The test matters for a write-off that arrives with a text already found; searching
            // again would replace it with null.
            if (!texto)
                texto = ProcurarMotivo(kLiquidacao240, codigo);
            break;
        case toRetornoDebitoTarifas: texto = ProcurarMotivo(kTarifas240, codigo); break;
        // Kinds without a list of their own go straight to the default, so code "07" reads "07 -
        // Outros motivos".
        default: break;
        }
        return texto ? texto : outros(" - Outros motivos");
    }
    // Kind and code must both match, since the same code has different texts under different
    // kinds. "C6" under a settlement and under a refused write-off are separate rows.
    for (const TMotivoOcorrencia &m : kMotivos400)
        if (m.Tipo == t && codigo == m.Codigo)
            return m.Texto;
    const bool naoIdentificado = std::find(std::begin(kNaoIdentificados400), std::end(kNaoIdentificados400), t) !=
                                 std::end(kNaoIdentificados400);
    // Tells a kind whose list merely lacks this code from a kind that has no list at all.
    const bool comTabela = std::any_of(std::begin(kMotivos400), std::end(kMotivos400),
                                       [&](const TMotivoOcorrencia &m) { return m.Tipo == t; });
    // "77" under toRetornoLiquidado gives "77 - Outros Motivos", because the kind has rows. Under
    // a kind without rows, or one of kNaoIdentificados400, it gives "77 - Motivos não
    // identificados".
    return outros(naoIdentificado || !comTabela ? " - Motivos não identificados" : " - Outros Motivos");
}

TZOVaTipoOcorrencia TZOVaBancoSicredi::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Uses the one table for both layouts. Code 1, which has no row, reaches toRemessaRegistrar
    // through the default.
    return ZOVaProcurarTipo(kRemessaParaTipo, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoSicredi::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    // Kept for the detail records that follow, so header and details carry the same date even when
    // a long run passes midnight.
    fDataGravacao = FormatDateTime("yyyymmdd", Hoje());
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400, and the sequence is fixed at 1 because the header is the first
    // record. When a field is changed, the blank fillers have to make up the difference.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Código do Cedente", c.CodigoCedente, 5)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Espacos(31)
        .Texto("748")
        .Brancos("SICREDI", 15)
        .Texto(fDataGravacao)
        .Espacos(8)
        .Zeros(numeroRemessa, 7)
        .Espacos(273)
        .Texto("2.00")
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoSicredi::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // Worked out once and used in each record of this title, so detail, messages, guarantor and
    // second discount refer to the same number.
    const std::string nn = NossoNumeroCompleto(t);
    // Registration has no row in kRemessa400 and goes out as "01" through the default.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa400, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // The letter for the changed data goes with movement 31 alone; any other movement leaves that
    // position blank.
    const std::string complemento =
        movimento == "31" ? CompOcorrenciaOutrosDadosToCodigo(t.OcorrenciaOriginal.ComplementoOutrosDados) : " ";
    // "B", printed by the issuer, needs both settings to say so: the issuer emits and the issuer
    // sends. One of them alone still gives "A". The posting flag below is derived from this
    // letter, "S" for "A" and "N" for "B", so the two fields can't contradict each other.
    const char *impressao = c.ResponEmissao != tbCliEmite || t.CarteiraEnvio != tceCedente ? "A" : "B";
    // Shared by protest and negative listing. Both need a date at least three days after the due
    // date: with a due date on the 10th, the 13th gives "06" and "03", while the 12th gives "00"
    // and "00", meaning no instruction.
    const auto instrucao = [&](TDateTime data, const char *o) -> std::pair<std::string, std::string> {
        if (data.value() > 0 && IncDay(t.Vencimento(), 3) <= data)
            return {"06", Dias2(t, data, o)};
        // Also the answer for an unset date, whose value is not above 0.
        return {"00", "00"};
    };
    const auto [protesto, diasProtesto] = instrucao(t.DataProtesto(), "protesto");
    const auto [negativacao, diasNegativacao] = instrucao(t.DataNegativacao(), "negativação");
    const std::string cpfcnpj = OnlyNumber(s.CNPJCPF);
    // The species letter and interest code go in the record only; the title keeps its own.
    static constexpr struct
    {
        // Pairs the title's species with the single letter of this layout. LerRetorno400 has the
        // reverse table, so a new letter should go into both.
        const char *Especie, *Letra;
    } kEspecies[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},  {"NS", "E"},
                     {"RC", "G"},  {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}};
    // A species without a row is sent as "A", the letter of "DMI".
    const char *especie = "A";
    for (const auto &e : kEspecies)
        if (t.EspecieDoc == e.Especie)
            especie = e.Letra;
    // Only "B" is kept; any other code, an empty one included, is written as "A".
    const std::string mora = Trim(t.CodigoMora()) == "B" ? "B" : "A";
    // Unlike the barcode, which takes the first character of the text, this needs a number. An
    // empty or non-numeric Modalidade counts as 1.
    const int modalidade = StrIsNumber(Trim(c.Modalidade)) ? StrToIntDef(Trim(c.Modalidade), 1) : 1;
    // Decides the shape of the detail and of the message records below. The two forms have
    // different fields in the same positions, which is why this flag is tested again and again.
    const bool tipoA = modalidade == 1;
    const bool carne = t.TipoImpressao == tipCarne;
    // The instalment fields are filled for a payment book with a numbered instalment and are blank
    // otherwise. Instalment 3 of 12 writes "03" and "12".
    const auto parcela = [&](int v) { return carne && t.Parcela() >= 1 ? CnabZeros(v, 2) : std::string("  "); };
    // Joins the parts of an address with commas, without accents. The comma depends on what is
    // already collected, so an empty part at the start adds none, while an empty part in the
    // middle keeps its place: street, no number and district give "Rua A,,Centro".
    const auto texto = [](std::initializer_list<std::string_view> partes) {
        std::string r;
        for (const std::string_view p : partes)
        {
            if (!r.empty())
                r += ',';
            r += p;
        }
        return CnabRemoverAcentos(r);
    };

    TZOVaRegistroCNAB r(400);
    // Fills positions 1 to 56, ending with the nine digits of the nosso número. The blocks after
    // it depend on these widths, as nothing here writes to an absolute position.
    r.Texto("1")
        .Texto(tipoA ? "A" : "C")
        .Texto(tipoA ? "A" : " ")
        .Texto(carne ? "B" : "A")
        .Espacos(12)
        .Texto("A")
        .Texto(TipoDescontoToString(t.TipoDesconto))
        .Texto(mora)
        .Espacos(28)
        .Zeros(nn, 9);
    // Both branches fill exactly 18 positions, 57 to 74, so the rest of the record starts at the
    // same place for either form. Changing a width in one of them needs the same change in the
    // total of the other. The date falls back to today when no header was made first.
    if (tipoA)
        r.Espacos(6)
            .Texto(fDataGravacao.empty() ? FormatDateTime("yyyymmdd", Hoje()) : fDataGravacao)
            .Brancos(complemento, 1)
            .Texto(*impressao == 'A' ? "S" : "N")
            .Espacos(1)
            .Texto(impressao);
    else
        r.Espacos(1).Texto("B").Espacos(13).Texto(*impressao == 'A' ? "S" : "N").Espacos(2);
    // Continues at position 75 and puts the movement at 109. A number of fewer than 12 digits
    // marks the payer as a person, "1", and a longer one as a company, "2". Instructions,
    // acceptance, rebate and the city in the address are written for form "A" alone; the other
    // form keeps the widths with blanks or zeros.
    r.Texto(parcela(t.Parcela()))
        .Texto(parcela(t.TotalParcelas()))
        .Espacos(4)
        .Valor(t.ValorDescontoAntDia, 10)
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 4)
        .Espacos(12)
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Espacos(9)
        .Texto(especie)
        .Texto(tipoA ? (t.Aceite == atSim ? "S" : "N") : " ")
        .Data(t.DataDocumento, "ddmmyy")
        .Brancos(tipoA ? protesto + diasProtesto : std::string(), 4)
        .Valor(t.ValorMoraJuros, 13)
        .Data(DataDesde2000(t.DataDesconto), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Brancos(tipoA ? negativacao + diasNegativacao : std::string(), 4)
        .Repete('0', 9)
        .Valor(tipoA ? t.ValorAbatimento : Currency(), 13)
        .Texto(cpfcnpj.size() < 12 ? "1" : "2")
        .Texto(tipoA ? "0" : " ")
        .Zeros(cpfcnpj, 14)
        .Brancos(CnabRemoverAcentos(s.NomeSacado), 40)
        .Brancos(tipoA ? texto({s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF})
                       : texto({s.Logradouro, s.Numero, s.Bairro}),
                 40)
        .Repete('0', 5)
        .Repete('0', 6)
        .Espacos(1)
        .Brancos(OnlyNumber(s.CEP), 8);
    // Both tails take 60 positions, 335 to 394. Form "A" uses them for the guarantor, the other
    // one for the payer's city and state, which its address line left out.
    if (tipoA)
        r.Repete('0', 5).Brancos(OnlyNumber(a.CNPJCPF), 14).Brancos(CnabRemoverAcentos(a.NomeAvalista), 41);
    else
        r.Brancos(CnabRemoverAcentos(s.Cidade), 25).Brancos(s.UF, 2).Repete('0', 5).Espacos(28);
    // The number is taken before the record is added, so it is one more than the lines so far.
    // After the header the first detail is 2, and the extra records below go on counting in the
    // same way.
    r.Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());

    // Message records: four lines each, the second record for lines 5 to 8.
    for (size_t bloco = 0; bloco < 2 && t.Informativo.Count() > bloco * 4; ++bloco)
    {
        // A block starts only if it has at least one line: four lines make one record, five make
        // two. Lines beyond the eighth are not written.
        TZOVaRegistroCNAB m(400);
        // Form "A" ties the message to the title by its document number, the other form by its
        // nosso número, in the same ten positions. The last character is "C" for the first record
        // of the other form and "A" in all other cases.
        m.Texto("5E")
            .Identificador("Código do Cedente", c.CodigoCedente, 5)
            .Texto(tipoA ? CnabBrancos(t.NumeroDocumento, 10) : CnabZeros(nn, 10))
            .Espacos(1)
            .Texto(bloco == 0 && !tipoA ? "C" : "A");
        // The line number runs on across the two records, 1 to 4 and then 5 to 8. Missing lines
        // are written as blanks under their number, so the record keeps its length.
        for (size_t i = bloco * 4; i < bloco * 4 + 4; ++i)
            m.Zeros(int64_t(i) + 1, 2).Brancos(i < t.Informativo.Count() ? t.Informativo[i] : std::string(), 80);
        m.Espacos(47).Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(m.FimMaiusculas());
    }
    if (!Trim(a.NomeAvalista).empty() && !Trim(a.CNPJCPF).empty() && !Trim(a.Logradouro).empty() &&
        !Trim(a.CEP).empty() && !Trim(a.UF).empty() && !Trim(a.Cidade).empty())
    {
        // Written only when name, taxpayer number, street, postal code, state and city are all
        // filled in. With one of them missing the guarantor still appears in the tail of the form
        // "A" detail, without this address record.
        TZOVaRegistroCNAB g(400);
        g.Texto("6")
            .BrancosEsq(nn, 15)
            .Brancos(t.NumeroDocumento, 10)
            .Repete('0', 5)
            .Zeros(OnlyNumber(a.CNPJCPF), 14)
            .Brancos(CnabRemoverAcentos(a.NomeAvalista), 41)
            .Brancos(texto({a.Logradouro, a.Numero, a.Bairro, a.Complemento}), 45)
            .Brancos(CnabRemoverAcentos(a.Cidade), 20)
            .Brancos(a.CEP, 8)
            .Brancos(a.UF, 2)
            .Espacos(233)
            .Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(g.FimMaiusculas());
    }
    if (t.ValorDesconto2 > 0 && t.DataDesconto2.value() > 0)
    {
        // A second discount needs both an amount and a date; the first one is in the detail
        // itself.
        TZOVaRegistroCNAB d(400);
        // Repeats the nosso número and document number to tie the record to its title. The blocks
        // of zeros hold places with no value here, and the widths still have to reach 400.
        d.Texto("7")
            .BrancosEsq(nn, 15)
            .Brancos(t.NumeroDocumento, 10)
            .Zeros(cpfcnpj, 14)
            .Zeros(OnlyNumber(a.CNPJCPF), 14)
            .Data(DataDesde2000(t.DataDesconto2), "ddmmyy")
            .Valor(t.ValorDesconto2, 13)
            .Texto("000000")
            .Repete('0', 13)
            .Espacos(302)
            .Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(d.FimMaiusculas());
    }
}

void TZOVaBancoSicredi::GerarRegistroTrailler400(TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    // The number counts this record as well, so it equals the lines of the file: after a header
    // and three details it is 5.
    r.Texto("91748")
        .Identificador("Código do Cedente", Cedente().CodigoCedente, 5)
        .Espacos(384)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.Fim());
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoSicredi::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    // A kind that is neither a person nor a company goes out as "9", in the file header and in the
    // batch header alike.
    const char *inscricao = c.TipoInscricao == pFisica ? "1" : c.TipoInscricao == pJuridica ? "2" : "9";
    // Taken once, so file header and batch header can't show different dates.
    const TDateTime agora = Hoje();
    TZOVaRegistroCNAB arq(240);
    // The missing account digit differs between the two headers: here an empty one becomes "0", in
    // the batch header a blank.
    arq.Texto("74800000")
        .Espacos(9)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Espacos(20)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Espacos(1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 12)
        .Texto(CnabCopy(c.ContaDigito + "0", 1, 1))
        .Brancos(c.DigitoVerificadorAgenciaConta, 1)
        .Brancos(c.Nome, 30)
        .Brancos("SICREDI", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Zeros(fpLayoutVersaoArquivo, 3)
        .Texto("01600")
        .Espacos(69);
    TZOVaRegistroCNAB lote(240);
    lote.Texto("748")
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Espacos(2)
        .Zeros(fpLayoutVersaoLote, 3)
        .Espacos(1)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Espacos(20)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Espacos(1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 12)
        .Brancos(c.ContaDigito, 1)
        .Brancos(c.DigitoVerificadorAgenciaConta, 1)
        .Brancos(c.Nome, 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // Both headers go back as one text. The trailer relies on this when it counts them as a single
    // entry of the remittance list.
    std::string texto = CnabJuntar(arq, lote);
    CnabMaiusculas(texto);
    return texto;
}

std::string TZOVaBancoSicredi::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // Three segments for each title, numbered through the batch: index 0 gets 1 to 3 and index 1
    // gets 4 to 6. A fourth segment would need this factor and those of the trailer changed
    // together.
    const int base = IndiceTitulo(t) * 3;
    // Registration has no row in kRemessa240 and takes "01" from the default. The code is repeated
    // in all three segments.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    static constexpr struct
    {
        // Two-digit codes, unrelated to the letters of the CNAB 400 detail.
        const char *Especie, *Codigo;
    } kEspecies[] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"}, {"NP", "12"},
                     {"NPR", "13"}, {"NS", "16"},  {"RC", "17"}, {"ND", "19"}, {"BP", "32"}};
    // A species without a row goes out as "99".
    const char *especie = "99";
    for (const auto &e : kEspecies)
        if (t.EspecieDoc == e.Especie)
            especie = e.Codigo;
    // One field serves protest and negative listing, so a title can carry only one of them. "3"
    // with no days stands when neither applies.
    std::string codProtesto = "3", diasProtesto = "00";
    // Protest is looked at first and wins if both dates are set. It needs only a date after the
    // due date, while the negative listing needs three days: due on the 10th, a protest on the
    // 11th gives "1" and "01", a listing on the 11th gives nothing.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
        codProtesto = "1", diasProtesto = Dias2(t, t.DataProtesto(), "protesto");
    else if (t.DataNegativacao().value() > 0 && IncDay(t.Vencimento(), 3) <= t.DataNegativacao())
        codProtesto = "8", diasProtesto = Dias2(t, t.DataNegativacao(), "negativação");
    // Comes last because it replaces whichever code was chosen: these two movements cancel a
    // negative listing. The days found above stay as they are.
    if (movimento == "75" || movimento == "76")
        codProtesto = "9";
    // FEBRABAN G059/G060: emission by the bank (1), the client (2), pre-emitted by the bank (3), re-emission (4, 5);
    // distribution by the bank (1) or the client (2).
    static constexpr const char *kEmissao[] = {"22", "11", "41", "52", "32"};
    const std::string mora = Trim(t.CodigoMora());
    // The comma is added together with the number, so an address without one does not end in a
    // stray comma.
    const std::string endereco = Trim(s.Logradouro + (s.Numero.empty() ? std::string() : ", " + s.Numero));
    // Filled to eight digits before it is split into five and three: "12345-678" gives "12345" and
    // "678". A shorter or empty code is filled with zeros, so both pieces exist.
    const std::string cep = CnabZeros(OnlyNumber(s.CEP), 8);
    // The first 17 positions, common to the three segments: bank, batch 1, record type 3, the
    // running number, the segment letter and the movement. The caller gives 1, 2 or 3 as the place
    // within the title.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Texto("74800013").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // The nosso número stands at the left of its 20 positions with zeros after it, so
    // LerRetorno240 finds it at position 38. For interest, an amount without a code is sent as
    // "1", neither of them as "3", and a given code by its first character. The emission pair is
    // taken by the numeric value of ResponEmissao, so kEmissao must follow the order of that type.
    p.Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Espacos(1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 12)
        .Identificador("Dígito da Conta", c.ContaDigito, 1)
        .Espacos(1)
        .Texto(CnabCopy(NossoNumeroCompleto(t) + std::string(20, '0'), 1, 20))
        .Texto("1")
        .Texto("1")
        .Zeros(int64_t(c.TipoDocumento), 1)
        .Texto(kEmissao[size_t(c.ResponEmissao)])
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Espacos(1)
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(t.ValorMoraJuros > 0 && mora.empty() ? "1"
               : mora.empty()                       ? "3"
                                                    : mora.substr(0, 1))
        .Data(t.DataMoraJuros, "ddmmyyyy")
        .Valor(t.ValorMoraJuros, 15)
        .Texto(TipoDescontoToString(t.TipoDesconto))
        // The discount's own date; the due date only for a discount without one.
        .Data(t.ValorDesconto != 0 ? (t.DataDesconto.value() > 0 ? t.DataDesconto : t.Vencimento()) : TDateTime(),
              "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero, 25)
        .Texto(codProtesto)
        .Texto(diasProtesto)
        .Texto("1")
        .Texto("060")
        .Texto("09")
        .Texto("0000000000")
        .Espacos(1);

    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    // The unknown kinds differ on purpose of the field: a payer who is neither person nor company
    // is "9", while a guarantor is "0", the value that goes with zeros and blanks when there is
    // none.
    q.Texto(s.Pessoa == pFisica     ? "1"
            : s.Pessoa == pJuridica ? "2"
                                    : "9")
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(CnabRemoverAcentos(s.NomeSacado), 40)
        .Brancos(endereco, 40)
        .Brancos(CnabRemoverAcentos(s.Bairro), 15)
        .Texto(cep.substr(0, 5))
        .Texto(cep.substr(cep.size() - 3))
        .Brancos(CnabRemoverAcentos(s.Cidade), 15)
        .BrancosEsq(s.UF, 2)
        .Texto(a.Pessoa == pFisica     ? "1"
               : a.Pessoa == pJuridica ? "2"
                                       : "0")
        .Zeros(OnlyNumber(a.CNPJCPF), 15)
        .Brancos(CnabRemoverAcentos(a.NomeAvalista), 40)
        .Texto("000")
        .Espacos(28);

    // A fixed fine is an amount (code 1) in cents, never a rate; a percentage keeps code 2.
    const bool multa = t.PercentualMulta > 0;
    TZOVaRegistroCNAB r(240);
    inicio(r, 3, "R");
    // Carries the second discount, the fine and the first two message lines; further lines are not
    // written. The discount's date falls back to the due date and is left out without an amount.
    // With PercentualMulta at 2.5 the fine is written as 250 in 15 positions, and MultaValorFixo
    // says whether that is money or a rate.
    r.Texto(TipoDescontoToString(t.TipoDesconto2))
        .Data(t.ValorDesconto2 != 0 ? (t.DataDesconto2.value() > 0 ? t.DataDesconto2 : t.Vencimento()) : TDateTime(),
              "ddmmyyyy")
        .Valor(t.ValorDesconto2, 15)
        .Texto(TipoDescontoToString(t.TipoDesconto2))
        .Texto("00000000")
        .Repete('0', 15)
        .Texto(!multa             ? "0"
               : t.MultaValorFixo ? "1"
                                  : "2")
        .Data(t.DataMulta, "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Brancos(t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string(), 40)
        .Brancos(t.Mensagem.Count() > 1 ? t.Mensagem[1] : std::string(), 40)
        .Espacos(20)
        .Repete('0', 8)
        .Repete('0', 3)
        .Repete('0', 5)
        .Espacos(1)
        .Repete('0', 12)
        .Espacos(2)
        .Texto("0")
        .Espacos(9);
    // The order follows the numbers given by inicio. The three lines form one text, which keeps
    // one list entry for each title.
    std::string texto = CnabJuntar(p, q, r);
    CnabMaiusculas(texto);
    return texto;
}

std::string TZOVaBancoSicredi::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Counts entries of the list, not lines: one entry for the two headers and one for each title.
    const int64_t n = int64_t(aRemessa.Count());
    TZOVaRegistroCNAB lote(240);
    // With n entries there are n - 1 titles of three segments, plus the header and trailer of the
    // batch: 3n - 1. Two titles give n = 3 and 8 records.
    TrailerLote240(lote, n * 3 - 1);
    TZOVaRegistroCNAB arq(240);
    // The whole file adds its own header and trailer to the batch, so 3n + 1: for the same two
    // titles, 10 records.
    TrailerArquivo240(arq, n * 3 + 1);
    return CnabJuntar(lote, arq);
}

// ----- returns -------------------------------------------------------------------------------------------------

void TZOVaBancoSicredi::LerMotivo(TZOVaTitulo &t, const std::string &linha, size_t pos) const
{
    // Refused here, where the line and the positions are known, before the look-up would refuse the code alone.
    if (MotivoIlegivel(Boleto().LayoutRemessa, t.OcorrenciaOriginal.Tipo, CodigoMotivo(CnabCopy(linha, pos, 2))))
        CnabCampoIlegivel("Número", linha, pos, 2);
    // The code is handed over as it is in the line; cleaning it is left to the look-up.
    AdicionarMotivo(t, CnabCopy(linha, pos, 2));
}

void TZOVaBancoSicredi::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    // An empty return is passed on as bank -1 instead of being read. The lines below use
    // aRetorno[0] without a test of their own and so depend on this call to stop such a file.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string codCedente = CnabLerTexto(h, 27, 5);
    const std::string cnpjcpf = CnabLerTexto(h, 32, 14);
    b.NumeroArquivo = int(CnabLerNumero(h, 111, 7));
    // This header writes its date with the year first, unlike the dates of the detail records
    // below.
    b.DataArquivo = DataAnoMesDia(h, 95);
    // Compared by digits only on the configured side, so a code kept with punctuation still
    // matches the file. The check is skipped when the issuer is to be taken from the file.
    if (!b.LeCedenteRetorno && codCedente != OnlyNumber(ced.CodigoCedente))
        throw EZOVaBoletoException("Agencia\\Conta do arquivo inválido");
    if (b.LeCedenteRetorno)
    {
        // Only on request the file's issuer replaces the one set; the header has no agency or account.
        ced.TipoInscricao = cnpjcpf.starts_with("000") ? pFisica : pJuridica;
        // A header without a taxpayer number leaves the configured one in place.
        if (cnpjcpf.substr(0, 10) != "0000000000")
            ced.setCNPJCPF(cnpjcpf.starts_with("000") ? cnpjcpf.substr(3) : cnpjcpf);
        ced.CodigoCedente = codCedente;
    }

    // Cleared after the checks above, so a file refused there leaves the earlier list of titles
    // untouched.
    b.ListadeBoletos.Clear();
    // Has to exist before the first setNossoNumero, since the file brings nine digits and the
    // normal limit is five.
    TNossoNumeroLargo largo(*this);
    // Starts after the header and stops before the last line, the trailer. A return with just
    // these two gives an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Other record types are passed over without an error.
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.setCarteira(CnabCopy(l, 14, 1));
        // These two portfolio marks have the longer detail. Any other mark has the nosso número in
        // nine positions and a single reason.
        const bool completo = t.Carteira() == "1" || t.Carteira() == "A";
        int motivos = 1;
        if (completo)
        {
            // Fifteen positions for a nine-digit number: the zeros on the left are not part of it.
            const std::string nn = OnlyNumber(CnabCopy(l, 48, 15));
            // When the field is empty or all zeros, the search finds nothing and returns npos; min
            // turns that into the length, so substr gives an empty number instead of throwing.
            // "000000242000017" becomes "242000017".
            const size_t inicio = std::min(nn.find_first_not_of('0'), nn.size());
            t.setNossoNumero(nn.substr(inicio));
            t.setVencimento(CnabLerData(l, 147, 6));
            static constexpr struct
            {
                // The reverse of the letters in GerarRegistroTransacao400, with one extra row: a
                // blank also reads as "OS". A letter without a row leaves the species the new
                // title started with.
                const char *Letra, *Especie;
            } kEspecies[] = {{"", "OS"},  {"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"}, {"D", "NR"},
                             {"E", "NS"}, {"G", "RC"}, {"H", "LC"},  {"I", "ND"}, {"J", "DSI"}};
            const std::string letra = Trim(CnabCopy(l, 175, 1));
            for (const auto &e : kEspecies)
                if (letra == e.Letra)
                    t.EspecieDoc = e.Especie;
            t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
            t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
            motivos = 5;
        }
        else
            t.setNossoNumero(CnabCopy(l, 48, 9));
        t.SeuNumero = CnabLerTexto(l, 117, 10);
        // The file brings one number, which goes into both fields.
        t.NumeroDocumento = t.SeuNumero;
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorRecebido = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorOutrosCreditos = CnabLerValor(l, 280, 13);
        t.DataCredito = DataAnoMesDia(l, 329);
        const int ocorrencia = int(CnabLerNumero(l, 109, 2));
        // Must come before LerMotivo, which judges the reason codes by the kind stored here.
        LerOcorrencia(t.OcorrenciaOriginal, ocorrencia);
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        // The protest instruction answers with a single letter in position 295 instead of the
        // two-character codes, so it is handled here and the loop below is skipped.
        if (ocorrencia == 19)
        {
            const std::string aceite = CnabCopy(l, 295, 1);
            t.MotivoRejeicaoComando.Add(aceite);
            // Whatever is not "A" is described as "D - Desprezado", a blank included, while the
            // list of codes keeps the character as read.
            t.DescricaoMotivoRejeicaoComando.Add(aceite == "A" ? "A - Aceito" : "D - Desprezado");
            continue;
        }
        for (int m = 0; m < motivos; ++m)
        {
            // Gives 319, 321, 323, 325 and 327. The fifth code ends at 328, just before the credit
            // date at 329.
            const size_t pos = size_t(319 + 2 * m);
            const std::string cod = CnabCopy(l, pos, 2);
            // The first code is taken even when it is "00", which has a text of its own for many
            // kinds, such as a normal settlement. In the later places "00" and blanks mean there
            // is nothing more to add.
            if (m == 0 || (cod != "00" && !Trim(cod).empty()))
                LerMotivo(t, l, pos);
        }
    }
}

void TZOVaBancoSicredi::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 1, 3, -1) != fpNumero)
        throw EZOVaBoletoException("\"" + b.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
                                   UpperCase(fpNome));
    const std::string &h = aRetorno[0];
    const std::string codCedente = CnabLerTexto(h, 33, 5);
    const std::string agencia = CnabLerTexto(h, 54, 4);
    const std::string cnpjcpf = CnabCopy(h, 19, 14);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    b.DataArquivo = CnabLerData(h, 144, 8);
    if (aRetorno.Count() > 1)
    {
        // The credit date is optional: a day of "00" or blank means there is none, and
        // DataCreditoLanc keeps its value.
        const std::string credito = CnabCopy(aRetorno[1], 200, 2);
        if (credito != "00" && !Trim(credito).empty())
            b.DataCreditoLanc = CnabLerData(aRetorno[1], 200, 8);
    }
    // Done before the issuer is changed and the list cleared, so the file is compared with the
    // data configured by the caller.
    ValidarDadosRetorno(agencia, codCedente, "", true);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = CnabLerTexto(h, 73, 30);
        // As in the other reader, a number starting with ten zeros counts as not given and does
        // not replace the one set.
        if (cnpjcpf.substr(0, 10) != "0000000000")
            ced.setCNPJCPF(cnpjcpf);
        ced.CodigoCedente = codCedente;
        ced.setAgencia(agencia);
        ced.AgenciaDigito = CnabLerTexto(h, 58, 1);
        ced.setConta(CnabLerTexto(h, 59, 12));
        ced.ContaDigito = CnabLerTexto(h, 71, 1);
        ced.TipoInscricao = pJuridica;
    }

    b.ListadeBoletos.Clear();
    // Lives until the method returns, so the limit is wide for each title of the loop and goes
    // back on the way out.
    TNossoNumeroLargo largo(*this);
    // A segment T and the line after it, read as its segment U; the trailers are never read as one.
    for (size_t i = 1; i + 2 < aRetorno.Count(); ++i)
    {
        // The bound of the loop leaves out the last two lines, the trailers, and also guarantees
        // that the line after this one exists.
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 14, 1) != "T")
            continue;
        const std::string &u = aRetorno[i + 1];
        TZOVaTitulo &t = b.CriarTituloNaLista();
        const std::string pessoa = CnabCopy(l, 133, 1);
        t.Sacado.Pessoa = pessoa == "1" ? pFisica : pessoa == "2" ? pJuridica : pOutras;
        // One field of 15 positions, 134 to 148, aligned to the right: the 11 digits of a person
        // start at 138 and the 14 of a company at 135. All three readings end at 148, so just the
        // filling zeros are left out.
        t.Sacado.CNPJCPF = t.Sacado.Pessoa == pFisica     ? CnabCopy(l, 138, 11)
                           : t.Sacado.Pessoa == pJuridica ? CnabCopy(l, 135, 14)
                                                          : CnabCopy(l, 134, 15);
        t.Sacado.NomeSacado = CnabLerTexto(l, 149, 40);
        t.NumeroDocumento = CnabLerTexto(l, 59, 15);
        t.SeuNumero = CnabLerTexto(l, 106, 25);
        t.setCarteira(CnabCopy(l, 58, 1));
        // Eight characters leave out the check digit, nine keep it, as the caller wishes. Position
        // 38 is where segment P writes the number.
        t.setNossoNumero(Trim(CnabCopy(l, 38, b.LerNossoNumeroCompleto ? 9 : 8)));
        t.setVencimento(CnabLerData(l, 74, 8));
        t.setValorDocumento(CnabLerValor(l, 82, 15));
        t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
        // Runs before the fields of segment U read below, so for the paid and received amounts the
        // values set there are the ones that stay.
        LerValoresSegmentoU(t, u);
        t.ValorPago = CnabLerValor(u, 78, 15);
        t.ValorRecebido = CnabLerValor(u, 93, 15);
        // Without a credit date in segment U the date of the occurrence is used, so it has to be
        // settled by this point.
        if (Trim(CnabCopy(u, 146, 2)).empty())
            t.DataCredito = t.DataOcorrencia;
        // Set before the reasons are read, because LerMotivo checks each of them against this
        // kind.
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
        for (size_t m = 0; m < 5; ++m)
        {
            // Five codes from position 214 to 223. Here a blank is skipped in any place, the first
            // included, while "00" is passed on, unlike in the CNAB 400 reader.
            if (!Trim(CnabCopy(l, 214 + 2 * m, 2)).empty())
                LerMotivo(t, l, 214 + 2 * m);
        }
    }
}
