// ZOVaBoletoTipos.h - enumerations of the boleto engine: title, issuer, layout and bank kinds.
//
// The ordinals are what integer settings and the INI exchange store, so members must never be reordered.
#pragma once

#include <cstdint>

enum class TZOVaLayoutRemessa
{
    c400,
    c240
};
using enum TZOVaLayoutRemessa;

enum class TZOVaTipoDesconto
{
    tdNaoConcederDesconto,
    tdValorFixoAteDataInformada,
    tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido,
    tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto
};
using enum TZOVaTipoDesconto;

enum class TZOVaIdentDistribuicao
{
    tbBancoDistribui,
    tbClienteDistribui
};
using enum TZOVaIdentDistribuicao;

enum class TZOVaComplementoOcorrenciaOutrosDados
{
    TCompDesconto,
    TCompJurosDia,
    TCompDescontoDiasAntecipacao,
    TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico,
    TCompCarteiraCobranca,
    TCompCancelaNegativacaoAutomatica
};
using enum TZOVaComplementoOcorrenciaOutrosDados;

enum class TZOVaResponEmissao
{
    tbCliEmite,
    tbBancoEmite,
    tbBancoReemite,
    tbBancoNaoReemite,
    tbBancoPreEmite
};
using enum TZOVaResponEmissao;

enum class TZOVaCaracTitulo
{
    tcSimples,
    tcVinculada,
    tcCaucionada,
    tcDescontada,
    tcVendor,
    tcDireta,
    tcSimplesRapComReg,
    tcCaucionadaRapComReg,
    tcDiretaEspecial
};
using enum TZOVaCaracTitulo;

enum class TZOVaPessoa
{
    pFisica,
    pJuridica,
    pOutras
};
using enum TZOVaPessoa;
// The issuer is a person or a company only.
using TZOVaPessoaCedente = TZOVaPessoa;

enum class TZOVaBolLayOut
{
    lPadrao,
    lCarne,
    lFatura,
    lPadraoEntrega,
    lReciboTopo,
    lPadraoEntrega2,
    lFaturaDetal,
    lTermica80mm
};
using enum TZOVaBolLayOut;

enum class TZOVaAceiteTitulo
{
    atSim,
    atNao
};
using enum TZOVaAceiteTitulo;

enum class TZOVaTipoDiasIntrucao
{
    diCorridos,
    diUteis
};
using enum TZOVaTipoDiasIntrucao;

enum class TZOVaTipoImpressao
{
    tipCarne,
    tipNormal
};
using enum TZOVaTipoImpressao;

enum class TZOVaTipoCarteira
{
    tctSimples,
    tctRegistrada,
    tctEletronica
};
using enum TZOVaTipoCarteira;

enum class TZOVaCarteiraEnvio
{
    tceCedente,
    tceBanco,
    tceBancoEmail
};
using enum TZOVaCarteiraEnvio;

enum class TZOVaCodigoDesconto
{
    cdSemDesconto,
    cdValorFixo
};
using enum TZOVaCodigoDesconto;

enum class TZOVaCodigoJuros
{
    cjValorDia,
    cjTaxaMensal,
    cjIsento,
    cjValorMensal,
    cjTaxaDiaria
};
using enum TZOVaCodigoJuros;

enum class TZOVaCodigoMulta
{
    cmValorFixo,
    cmPercentual
};
using enum TZOVaCodigoMulta;

enum class TZOVaCodigoNegativacao
{
    cnNenhum,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar
};
using enum TZOVaCodigoNegativacao;

enum class TTipo_Pagamento
{
    tpAceita_Qualquer_Valor,
    tpAceita_Valores_entre_Minimo_Maximo,
    tpNao_Aceita_Valor_Divergente,
    tpSomente_Valor_Minimo
};
using enum TTipo_Pagamento;

enum class TOperacao
{
    tpInclui,
    tpAltera,
    tpBaixa,
    tpConsulta
};
using enum TOperacao;

// One member per bank class; the factory of the bank holder creates the class of each member.
enum class TZOVaTipoCobranca
{
    cobNenhum,
    cobBancoDoBrasil,
    cobSantander,
    cobCaixaEconomica,
    cobCaixaSicob,
    cobBradesco,
    cobItau,
    cobBancoMercantil,
    cobSicred,
    cobBancoob,
    cobBanrisul,
    cobBanestes,
    cobHSBC,
    cobBancoDoNordeste,
    cobBRB,
    cobBicBanco,
    cobBradescoSICOOB,
    cobBancoSafra,
    cobSafraBradesco,
    cobBancoCECRED,
    cobBancoDaAmazonia,
    cobBancoDoBrasilSICOOB,
    cobUniprime,
    cobUnicredRS,
    cobBanese,
    cobCrediSIS,
    cobUnicredES,
    cobBancoCresolSCRS,
    cobCitiBank,
    cobBancoABCBrasil,
    cobDaycoval,
    cobUniprimeNortePR,
    cobBancoPine,
    cobBancoPineBradesco,
    cobUnicredSC
};
using enum TZOVaTipoCobranca;
constexpr int kZOVaTipoCobrancaCount = 35;

// Common vocabulary of remittance instructions (0-76), return occurrences (77-287, 289-299) and "none" (288).
enum class TZOVaTipoOcorrencia : uint16_t
{
    toRemessaRegistrar,                                                 // 0
    toRemessaBaixar,                                                    // 1
    toRemessaDebitarEmConta,                                            // 2
    toRemessaConcederAbatimento,                                        // 3
    toRemessaCancelarAbatimento,                                        // 4
    toRemessaConcederDesconto,                                          // 5
    toRemessaCancelarDesconto,                                          // 6
    toRemessaAlterarVencimento,                                         // 7
    toRemessaAlterarVencimentoSustarProtesto,                           // 8
    toRemessaProtestar,                                                 // 9
    toRemessaSustarProtesto,                                            // 10
    toRemessaCancelarInstrucaoProtestoBaixa,                            // 11
    toRemessaCancelarInstrucaoProtesto,                                 // 12
    toRemessaDispensarJuros,                                            // 13
    toRemessaAlterarNomeEnderecoSacado,                                 // 14
    toRemessaAlterarNumeroControle,                                     // 15
    toRemessaOutrasOcorrencias,                                         // 16
    toRemessaAlterarControleParticipante,                               // 17
    toRemessaAlterarSeuNumero,                                          // 18
    toRemessaTransfCessaoCreditoIDProd10,                               // 19
    toRemessaTransferenciaCarteira,                                     // 20
    toRemessaDevTransferenciaCarteira,                                  // 21
    toRemessaDesagendarDebitoAutomatico,                                // 22
    toRemessaAcertarRateioCredito,                                      // 23
    toRemessaCancelarRateioCredito,                                     // 24
    toRemessaAlterarUsoEmpresa,                                         // 25
    toRemessaNaoProtestar,                                              // 26
    toRemessaProtestoFinsFalimentares,                                  // 27
    toRemessaBaixaporPagtoDiretoCedente,                                // 28
    toRemessaCancelarInstrucao,                                         // 29
    toRemessaAlterarVencSustarProtesto,                                 // 30
    toRemessaCedenteDiscordaSacado,                                     // 31
    toRemessaCedenteSolicitaDispensaJuros,                              // 32
    toRemessaOutrasAlteracoes,                                          // 33
    toRemessaAlterarModalidade,                                         // 34
    toRemessaAlterarExclusivoCliente,                                   // 35
    toRemessaNaoCobrarJurosMora,                                        // 36
    toRemessaCobrarJurosMora,                                           // 37
    toRemessaAlterarValorTitulo,                                        // 38
    toRemessaExcluirSacadorAvalista,                                    // 39
    toRemessaAlterarNumeroDiasProtesto,                                 // 40
    toRemessaAlterarPrazoProtesto,                                      // 41
    toRemessaAlterarPrazoDevolucao,                                     // 42
    toRemessaAlterarOutrosDados,                                        // 43
    toRemessaAlterarDadosEmissaoBloqueto,                               // 44
    toRemessaAlterarProtestoDevolucao,                                  // 45
    toRemessaAlterarDevolucaoProtesto,                                  // 46
    toRemessaNegativacaoSerasa,                                         // 47
    toRemessaExcluirNegativacaoSerasa,                                  // 48
    toRemessaAlterarJurosMora,                                          // 49
    toRemessaAlterarMulta,                                              // 50
    toRemessaDispensarMulta,                                            // 51
    toRemessaAlterarDesconto,                                           // 52
    toRemessaNaoConcederDesconto,                                       // 53
    toRemessaAlterarValorAbatimento,                                    // 54
    toRemessaAlterarPrazoLimiteRecebimento,                             // 55
    toRemessaDispensarPrazoLimiteRecebimento,                           // 56
    toRemessaAlterarNumeroTituloBeneficiario,                           // 57
    toRemessaAlterarDadosPagador,                                       // 58
    toRemessaAlterarDadosSacadorAvalista,                               // 59
    toRemessaRecusaAlegacaoPagador,                                     // 60
    toRemessaAlterarDadosRateioCredito,                                 // 61
    toRemessaPedidoCancelamentoDadosRateioCredito,                      // 62
    toRemessaPedidoDesagendamentoDebietoAutom,                          // 63
    toRemessaAlterarEspecieTitulo,                                      // 64
    toRemessaAlterarContratoCobran,                                     // 65
    toRemessaNegativacaoSemProtesto,                                    // 66
    toRemessaBaixaTituloNegativadoSemProtesto,                          // 67
    toRemessaAlterarValorMinimo,                                        // 68
    toRemessaAlterarValorMaximo,                                        // 69
    toRemessaExcluirNegativacaoSerasaBaixar,                            // 70
    toRemessaPedidoNegativacao,                                         // 71
    toRemessaExcluirNegativacaoBaixar,                                  // 72
    toRemessaExcluirNegativacaoManterEmCarteira,                        // 73
    toRemessaSustarProtestoBaixarTitulo,                                // 74
    toRemessaSustarProtestoManterCarteira,                              // 75
    toRemessaRecusaAlegacaoSacado,                                      // 76
    toRetornoAbatimentoCancelado,                                       // 77
    toRetornoAbatimentoConcedido,                                       // 78
    toRetornoAcertoControleParticipante,                                // 79
    toRetornoAcertoDadosRateioCredito,                                  // 80
    toRetornoAcertoDepositaria,                                         // 81
    toRetornoAguardandoAutorizacaoProtestoEdital,                       // 82
    toRetornoAlegacaoDoSacado,                                          // 83
    toRetornoAlteracaoDadosBaixa,                                       // 84
    toRetornoAlteracaoDadosNovaEntrada,                                 // 85
    toRetornoAlteracaoDadosRejeitados,                                  // 86
    toRetornoAlteracaoDataEmissao,                                      // 87
    toRetornoAlteracaoEspecie,                                          // 88
    toRetornoAlteracaoInstrucao,                                        // 89
    toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,             // 90
    toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,             // 91
    toRetornoAlteracaoOutrosDadosRejeitada,                             // 92
    toRetornoAlteracaoReemissaoBloquetoConfirmada,                      // 93
    toRetornoAlteracaoSeuNumero,                                        // 94
    toRetornoAlteracaoUsoCedente,                                       // 95
    toRetornoAlterarDataDesconto,                                       // 96
    toRetornoAlterarPrazoLimiteRecebimento,                             // 97
    toRetornoAlterarSacadorAvalista,                                    // 98
    toRetornoBaixaAutomatica,                                           // 99
    toRetornoBaixaCreditoCCAtravesSispag,                               // 100
    toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,               // 101
    toRetornoBaixado,                                                   // 102
    toRetornoBaixadoFrancoPagamento,                                    // 103
    toRetornoBaixadoInstAgencia,                                        // 104
    toRetornoBaixadoPorDevolucao,                                       // 105
    toRetornoBaixadoViaArquivo,                                         // 106
    toRetornoBaixaLiquidadoEdital,                                      // 107
    toRetornoBaixaManualConfirmada,                                     // 108
    toRetornoBaixaOuLiquidacaoEstornada,                                // 109
    toRetornoBaixaPorProtesto,                                          // 110
    toRetornoBaixaPorTerSidoLiquidado,                                  // 111
    toRetornoBaixaRejeitada,                                            // 112
    toRetornoBaixaSimples,                                              // 113
    toRetornoBaixaSolicitada,                                           // 114
    toRetornoBaixaTituloNegativadoSemProtesto,                          // 115
    toRetornoBaixaTransferenciaParaDesconto,                            // 116
    toRetornoCancelamentoDadosRateio,                                   // 117
    toRetornoChequeCompensado,                                          // 118
    toRetornoChequeDevolvido,                                           // 119
    toRetornoChequePendenteCompensacao,                                 // 120
    toRetornoCobrancaContratual,                                        // 121
    toRetornoCobrancaCreditar,                                          // 122
    toRetornoComandoRecusado,                                           // 123
    toRetornoConfCancelamentoNegativacaoExpressaTarifa,                 // 124
    toRetornoConfEntradaNegativacaoExpressaTarifa,                      // 125
    toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, // 126
    toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,      // 127
    toRetornoConfirmacaoAlteracaoBancoSacado,                           // 128
    toRetornoConfirmacaoAlteracaoJurosMora,                             // 129
    toRetornoConfirmacaoEmailSMS,                                       // 130
    toRetornoConfirmacaoEntradaCobrancaSimples,                         // 131
    toRetornoConfirmacaoExclusaoBancoSacado,                            // 132
    toRetornoConfirmacaoInclusaoBancoSacado,                            // 133
    toRetornoConfirmacaoPedidoExclNegativacao,                          // 134
    toRetornoConfirmacaoRecebPedidoNegativacao,                         // 135
    toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,                  // 136
    toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,        // 137
    toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,             // 138
    toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,     // 139
    toRetornoCustasCartorio,                                            // 140
    toRetornoCustasCartorioDistribuidor,                                // 141
    toRetornoCustasEdital,                                              // 142
    toRetornoCustasIrregularidade,                                      // 143
    toRetornoCustasProtesto,                                            // 144
    toRetornoCustasSustacao,                                            // 145
    toRetornoCustasSustacaoJudicial,                                    // 146
    toRetornoDadosAlterados,                                            // 147
    toRetornoDebitoCustasAntecipadas,                                   // 148
    toRetornoDebitoDiretoAutorizado,                                    // 149
    toRetornoDebitoDiretoNaoAutorizado,                                 // 150
    toRetornoDebitoEmConta,                                             // 151
    toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,                // 152
    toRetornoDebitoMensalTarifasExtradoPosicao,                         // 153
    toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,              // 154
    toRetornoDebitoMensalTarifasOutrasInstrucoes,                       // 155
    toRetornoDebitoMensalTarifasOutrasOcorrencias,                      // 156
    toRetornoDebitoMensalTarifasProtestos,                              // 157
    toRetornoDebitoMensalTarifasSustacaoProtestos,                      // 158
    toRetornoDebitoTarifas,                                             // 159
    toRetornoDesagendamentoDebitoAutomatico,                            // 160
    toRetornoDescontoCancelado,                                         // 161
    toRetornoDescontoConcedido,                                         // 162
    toRetornoDescontoRetificado,                                        // 163
    toRetornoDespesaCartorio,                                           // 164
    toRetornoDespesasProtesto,                                          // 165
    toRetornoDespesasSustacaoProtesto,                                  // 166
    toRetornoDevolvidoPeloCartorio,                                     // 167
    toRetornoDispensarIndexador,                                        // 168
    toRetornoDispensarPrazoLimiteRecebimento,                           // 169
    toRetornoEmailSMSRejeitado,                                         // 170
    toRetornoEmissaoBloquetoBancoSacado,                                // 171
    toRetornoEncaminhadoACartorio,                                      // 172
    toRetornoEnderecoSacadoAlterado,                                    // 173
    toRetornoEntradaBorderoManual,                                      // 174
    toRetornoEntradaConfirmadaRateioCredito,                            // 175
    toRetornoEntradaEmCartorio,                                         // 176
    toRetornoEntradaRegistradaAguardandoAvaliacao,                      // 177
    toRetornoEntradaRejeitaCEPIrregular,                                // 178
    toRetornoEntradaRejeitadaCarne,                                     // 179
    toRetornoEntradaTituloBancoSacadoRejeitada,                         // 180
    toRetornoEqualizacaoVendor,                                         // 181
    toRetornoEstornoBaixaLiquidacao,                                    // 182
    toRetornoEstornoPagamento,                                          // 183
    toRetornoEstornoProtesto,                                           // 184
    toRetornoInstrucaoCancelada,                                        // 185
    toRetornoInstrucaoNegativacaoExpressaRejeitada,                     // 186
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,               // 187
    toRetornoInstrucaoRejeitada,                                        // 188
    toRetornoIOFInvalido,                                               // 189
    toRetornoJurosDispensados,                                          // 190
    toRetornoLiquidado,                                                 // 191
    toRetornoLiquidadoAposBaixaOuNaoRegistro,                           // 192
    toRetornoLiquidadoEmCartorio,                                       // 193
    toRetornoLiquidadoParcialmente,                                     // 194
    toRetornoLiquidadoPorConta,                                         // 195
    toRetornoLiquidadoSaldoRestante,                                    // 196
    toRetornoLiquidadoSemRegistro,                                      // 197
    toRetornoManutencaoBancoSacadoRejeitada,                            // 198
    toRetornoManutencaoSacadoRejeitada,                                 // 199
    toRetornoManutencaoTituloVencido,                                   // 200
    toRetornoNegativacaoExpressaInformacional,                          // 201
    toRetornoNomeSacadoAlterado,                                        // 202
    toRetornoOcorrenciasDoSacado,                                       // 203
    toRetornoOutrasOcorrencias,                                         // 204
    toRetornoOutrasTarifasAlteracao,                                    // 205
    toRetornoPagadorDDA,                                                // 206
    toRetornoPrazoDevolucaoAlterado,                                    // 207
    toRetornoPrazoProtestoAlterado,                                     // 208
    toRetornoProtestado,                                                // 209
    toRetornoProtestoImediatoFalencia,                                  // 210
    toRetornoProtestoOuSustacaoEstornado,                               // 211
    toRetornoProtestoSustado,                                           // 212
    toRetornoRecebimentoInstrucaoAlterarDados,                          // 213
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,                 // 214
    toRetornoRecebimentoInstrucaoAlterarJuros,                          // 215
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,                     // 216
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,                   // 217
    toRetornoRecebimentoInstrucaoAlterarValorTitulo,                    // 218
    toRetornoRecebimentoInstrucaoAlterarVencimento,                     // 219
    toRetornoRecebimentoInstrucaoBaixar,                                // 220
    toRetornoRecebimentoInstrucaoCancelarAbatimento,                    // 221
    toRetornoRecebimentoInstrucaoCancelarDesconto,                      // 222
    toRetornoRecebimentoInstrucaoConcederAbatimento,                    // 223
    toRetornoRecebimentoInstrucaoConcederDesconto,                      // 224
    toRetornoRecebimentoInstrucaoDispensarJuros,                        // 225
    toRetornoRecebimentoInstrucaoNaoProtestar,                          // 226
    toRetornoRecebimentoInstrucaoProtestar,                             // 227
    toRetornoRecebimentoInstrucaoSustarProtesto,                        // 228
    toRetornoReembolsoDevolucaoDescontoVendor,                          // 229
    toRetornoReembolsoNaoEfetuado,                                      // 230
    toRetornoReembolsoTransferenciaDescontoVendor,                      // 231
    toRetornoRegistroConfirmado,                                        // 232
    toRetornoRegistroRecusado,                                          // 233
    toRetornoRelacaoDeTitulos,                                          // 234
    toRetornoRemessaRejeitada,                                          // 235
    toRetornoReservado,                                                 // 236
    toRetornoRetiradoDeCartorio,                                        // 237
    toRetornoSegundaViaInstrumentoProtesto,                             // 238
    toRetornoSegundaViaInstrumentoProtestoCartorio,                     // 239
    toRetornoSolicitacaoImpressaoTituloConfirmada,                      // 240
    toRetornoSustacaoEnvioCartorio,                                     // 241
    toRetornoSustadoJudicial,                                           // 242
    toRetornoTarifaAvisoCobranca,                                       // 243
    toRetornoTarifaDeManutencaoDeTitulosVencidos,                       // 244
    toRetornoTarifaDeRelacaoDasLiquidacoes,                             // 245
    toRetornoTarifaEmailCobrancaAtivaEletronica,                        // 246
    toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,                     // 247
    toRetornoTarifaEmissaoBoletoEnvioDuplicata,                         // 248
    toRetornoTarifaExtratoPosicao,                                      // 249
    toRetornoTarifaInstrucao,                                           // 250
    toRetornoTarifaMensalBaixasBancosCorrespCarteira,                   // 251
    toRetornoTarifaMensalBaixasCarteira,                                // 252
    toRetornoTarifaMensalCancelamentoNegativacaoExpressa,               // 253
    toRetornoTarifaMensalEmailCobrancaAtivaEletronica,                  // 254
    toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,                   // 255
    toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,            // 256
    toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,      // 257
    toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,              // 258
    toRetornoTarifaMensalLiquidacoesCarteira,                           // 259
    toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,    // 260
    toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,              // 261
    toRetornoTarifaMensalSMSCobrancaAtivaEletronica,                    // 262
    toRetornoTarifaOcorrencias,                                         // 263
    toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,          // 264
    toRetornoTarifaSMSCobrancaAtivaEletronica,                          // 265
    toRetornoTipoCobrancaAlterado,                                      // 266
    toRetornoTituloDDANaoReconhecidoPagador,                            // 267
    toRetornoTituloDDAReconhecidoPagador,                               // 268
    toRetornoTituloDDARecusadoCIP,                                      // 269
    toRetornoTituloEmSer,                                               // 270
    toRetornoTituloJaBaixado,                                           // 271
    toRetornoTituloNaoExiste,                                           // 272
    toRetornoTituloPagamentoCancelado,                                  // 273
    toRetornoTituloPagoEmCheque,                                        // 274
    toRetornoTituloSustadoJudicialmente,                                // 275
    toRetornoTransferenciaCarteira,                                     // 276
    toRetornoTransferenciaCarteiraBaixa,                                // 277
    toRetornoTransferenciaCarteiraEntrada,                              // 278
    toRetornoTransferenciaCedente,                                      // 279
    toRetornoTransitoPagoCartorio,                                      // 280
    toRetornoVencimentoAlterado,                                        // 281
    toRetornoRejeicaoSacado,                                            // 282
    toRetornoAceiteSacado,                                              // 283
    toRetornoLiquidadoOnLine,                                           // 284
    toRetornoEstornoLiquidacaoOnLine,                                   // 285
    toRetornoConfirmacaoAlteracaoValorNominal,                          // 286
    toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,           // 287
    toTipoOcorrenciaNenhum,                                             // 288
    toRetornoConfRecPedidoNegativacao,                                  // 289
    toRetornoConfRecPedidoExclusaoNegativacao,                          // 290
    toRetornoConfEntradaNegativacao,                                    // 291
    toRetornoEntradaNegativacaoRejeitada,                               // 292
    toRetornoConfExclusaoNegativacao,                                   // 293
    toRetornoExclusaoNegativacaoRejeitada,                              // 294
    toRetornoExcusaoNegativacaoOutrosMotivos,                           // 295
    toRetornoOcorrenciaInfOutrosMotivos,                                // 296
    toRetornoInclusaoNegativacao,                                       // 297
    toRetornoExclusaoNegativacao,                                       // 298
    toRetornoEmTransito,                                                // 299
};
using enum TZOVaTipoOcorrencia;
constexpr int kZOVaTipoOcorrenciaCount = 300;
// The member's name ("toRetornoLiquidado"); empty outside the enumeration.
const char *TipoOcorrenciaToNome(TZOVaTipoOcorrencia t);
