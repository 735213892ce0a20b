// ZOVaCaixaEconomica.cpp - Caixa Econômica Federal (104), SIGCB ("Leiaute de Arquivo Eletrônico Padrão CNAB 240"
// and "CNAB 400 - Cobrança Bancária CAIXA - SIGCB").
#include "boleto/banks/ZOVaCaixaEconomica.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// ----- return occurrences, CNAB 240 (segment T, positions 016-017) ---------------------------------------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {35, toRetornoConfirmacaoInclusaoBancoSacado},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado},
    {37, toRetornoConfirmacaoExclusaoBancoSacado},
    {38, toRetornoEmissaoBloquetoBancoSacado},
    {39, toRetornoManutencaoSacadoRejeitada},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada},
    {41, toRetornoManutencaoBancoSacadoRejeitada},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {46, toRetornoLiquidadoOnLine},
    {47, toRetornoEstornoLiquidacaoOnLine},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo},
};
// Read only: the bank sends it, no type is written back as 17.
constexpr TZOVaCodigoTipo kSoLeitura240[] = {{17, toRetornoLiquidadoAposBaixaOuNaoRegistro}};

// Keyed by the codes of kRetorno240, row for row. TipoOcorrenciaToDescricao goes from type to code
// and then looks the code up here, so a code added to kRetorno240 without a row here gives an
// empty description. Code 17 is in neither table, as it is read but not written back.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {1, "01-Solicitação de Impressão de Títulos Confirmada"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório"},
    {25, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Dados Rejeitada"},
    {35, "35-Confirmação de Inclusão Banco de Sacado"},
    {36, "36-Confirmação de Alteração Banco de Sacado"},
    {37, "37-Confirmação de Exclusão Banco de Sacado"},
    {38, "38-Emissão de Bloquetos de Banco de Sacado"},
    {39, "39-Manutenção de Sacado Rejeitada"},
    {40, "40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, "41-Manutenção de Banco de Sacado Rejeitada"},
    {44, "44-Estorno de Baixa / Liquidação"},
    {45, "45-Alteração de Dados"},
    {46, "46-Liquidação On-line"},
    {47, "47-Estorno de Liquidação On-line"},
    {51, "51-Título DDA Reconhecido pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, "53-Título DDA Recusado pela CIP"},
    {61, "61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// ----- return occurrences, CNAB 400 (positions 109-110) --------------------------------------------------------

constexpr TZOVaCodigoTipo kRetorno400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixaManualConfirmada},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoAlteracaoUsoCedente},
    {7, toRetornoPrazoProtestoAlterado},
    {8, toRetornoPrazoDevolucaoAlterado},
    {9, toRetornoDadosAlterados},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {34, toRetornoDebitoTarifas},
    {99, toRetornoRegistroRecusado},
};

// Must hold the same codes as kRetorno400, for the same reason as the CNAB 240 pair. The numbers
// of the two layouts are unrelated: 6 is a settlement in CNAB 240 but a change of the company's
// own field here, where settlement is 21.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {1, "01-Entrada Confirmada"},
    {2, "02-Baixa Manual Confirmada"},
    {3, "03-Abatimento Concedido"},
    {4, "04-Abatimento Cancelado"},
    {5, "05-Vencimento Alterado"},
    {6, "06-Uso da Empresa Alterado"},
    {7, "07-Prazo de Protesto Alterado"},
    {8, "08-Prazo de Devolução Alterado"},
    {9, "09-Alteração Confirmada"},
    {10, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, "20-Em Ser"},
    {21, "21-Liquidação"},
    {22, "22-Liquidação em Cartório"},
    {23, "23-Baixa por Devolução"},
    {25, "25-Baixa por Protesto"},
    {26, "26-Título Enviado para Cartório"},
    {27, "27-Sustação de Protesto"},
    {28, "28-Estorno de Protesto"},
    {29, "29-Estorno de Sustação de Protesto"},
    {30, "30-Alteração de Título"},
    {31, "31-Tarifa sobre Título Vencido"},
    {32, "32-Outras Tarifas de Alteração"},
    {33, "33-Estorno de Baixa / Liquidação"},
    {34, "34-Tarifas Diversas"},
    {99, "99-Rejeição do Título"},
};

// ----- remittance movement codes, both layouts (G061) -----------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {13, toRemessaDispensarJuros},
    {31, toRemessaAlterarNomeEnderecoSacado},
};

// The CNAB 400 detail's own movement codes (positions 109-110 of the remittance).
constexpr TZOVaCodigoTipo kMovimento400[] = {
    {2, toRemessaBaixar},
    {3, toRemessaConcederAbatimento},
    {4, toRemessaCancelarAbatimento},
    {5, toRemessaAlterarVencimento},
    {6, toRemessaAlterarUsoEmpresa},
    {7, toRemessaAlterarPrazoProtesto},
    {8, toRemessaAlterarPrazoDevolucao},
    {9, toRemessaAlterarOutrosDados},
    {10, toRemessaAlterarDadosEmissaoBloqueto},
    {11, toRemessaAlterarProtestoDevolucao},
    {12, toRemessaAlterarDevolucaoProtesto},
};

// ----- reasons (C047 of the SIGCB CNAB 240 manual; CNAB 400 manual, "Motivos de rejeição") ------------------

// Rows of the rejection group the manual prints with their code in front.
constexpr TZOVaCodigoTexto kRejeicao240[] = {
    {1, "01-Código do Banco Inválido"},
    {5, "05-Código do Movimento Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
    {45, "45-Nome do Sacado Não Informado"},
    {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n"
         "\"Cedente não cadastrado\" ou\r\n"
         "\"Agência Cedente não cadastrada ou desativada\""},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {99, "99-Código de DDD inválido"},
};

// Reasons for toRetornoLiquidado and toRetornoBaixado in CNAB 240. kFormaLiquidacao has the same
// codes without the number in front, so a new settlement code belongs in both tables.
constexpr TZOVaCodigoTexto kLiquidacao240[] = {
    {2, "02-Casa Lotérica"},
    {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Internet Banking"},
    {7, "07-Correspondente Bancário"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
};

// Read for toRetornoDebitoTarifas alone. The reason numbers overlap with the other groups (8 is
// "Custas de Protesto" here and "Em Cartório" in kLiquidacao240), so the groups cannot be merged
// into one table.
constexpr TZOVaCodigoTexto kTarifas240[] = {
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
    {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Banco de Sacados"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, "20-Emissão de Bloqueto Padrão CAIXA"},
    {21, "21-Emissão de Bloqueto/Carnê"},
    {31, "31-Emissão de Aviso de Vencido"},
    {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// Shorter than the CNAB 240 list: 5, 12, 13 and 14 have no row, and CodMotivoRejeicaoToDescricao
// answers those with ZOVaOutrosMotivos.
constexpr TZOVaCodigoTexto kLiquidacao400[] = {
    {2, "02-Unidade Lotérica"},
    {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},
    {6, "06-Internet Banking"},
    {7, "07-Correspondente CAIXAqui"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
};

// These texts carry no code in front, unlike the other CNAB 400 reason tables. A reason that is
// not listed gives an empty description, with no fallback to ZOVaOutrosMotivos.
constexpr TZOVaCodigoTexto kRejeicao400[] = {
    {1, "Remessa sem registro tipo 0"},
    {2, "Identificação inválida da Empresa na CAIXA"},
    {16, "Identificação da empresa no Registro tipo 0 difere da identificação no Registro Tipo 1"},
    {22, "Literal REM.TST válida somente para a fase de Testes"},
    {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {25, "Dígito do Nosso Número não confere"},
    {53, "“USO DA EMPRESA” obrigatório"},
    {54, "Remessa sem registro tipo 9"},
    {56, "Identificacao inválida da empresa na CAIXA"},
    {57, "Identificacao inválida da empresa na CAIXA"},
    {58, "Identificacao inválida da empresa na CAIXA"},
    {59, "Identificacao inválida da empresa na CAIXA"},
    {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

// Used for toRetornoTarifaDeManutencaoDeTitulosVencidos, which is occurrence 31 of CNAB 400. As
// with the rejections, an unlisted code gives an empty text.
constexpr TZOVaCodigoTexto kTarifaVencido400[] = {
    {1, "01-Entrada de Título"},
    {2, "02-Pedido de Baixa"},
    {3, "03-Concessão de Abatimento"},
    {4, "04-Cancelamento de Abatimento"},
    {5, "05-Alteração de Vencimento"},
    {6, "06-Alteração do uso da Empresa"},
    {7, "07-Alteração do Prazo de Protesto"},
    {8, "08-Alteração do Prazo de Devolução"},
    {9, "09-Alteração de outros dados"},
    {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
    {11, "11-Alteração da opção de Protesto para Devolução"},
    {12, "12-Alteração da opção de Devolução para Protesto"},
};

// The texts have no number because LerRetorno240 stores the code in CodigoLiquidacao and the text
// in CodigoLiquidacaoDescricao, each in its own field.
constexpr TZOVaCodigoTexto kFormaLiquidacao[] = {
    {2, "Casa Lotérica"},
    {3, "Agências CAIXA"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Internet Banking"},
    {7, "Correspondente Bancário"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente via Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
};

// Species of the CNAB 240 segment P (G069), compared without regard to case.
constexpr std::pair<const char *, const char *> kEspecies240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};

// Species of the CNAB 400 detail, compared exactly.
constexpr std::pair<const char *, const char *> kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"},
                                                                  {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};

// One text for RetornaModalidade and RetornaCodCarteira, so a wrong wallet is refused with the
// same words whichever of them meets it first.
const char *MensagemCarteira()
{
    return "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";
}

// The value followed by zeros up to the width (the issuer code at 059-065 and 024-030).
std::string ZerosADireita(std::string_view v, size_t largura)
{
    // The value is cut to the width first. Without the cut a longer value would make the unsigned
    // subtraction below wrap round to a huge count of zeros. With a width of 7, "123456" becomes
    // "1234560" and "1234567" stays as it is.
    std::string s(v.substr(0, std::min(v.size(), largura)));
    s.append(largura - s.size(), '0');
    return s;
}

// Counts calendar days: the time of day is dropped from both dates before the subtraction. From
// 10.75 to 12.25 it gives 2, where the plain difference of 1.5 would be cut to 1. The result is
// negative when the second date is the earlier one.
int DiasApos(TDateTime de, TDateTime ate)
{
    return int(std::floor(ate.value()) - std::floor(de.value()));
}

// Days written in a field of `largura` digits; more would be cut into another instruction, so they fail the title.
int64_t DiasNoCampo(const char *campo, int dias, int largura)
{
    // The accepted range is 0 to 10^largura - 1: with two digits 99 passes and 100 throws, with
    // three digits 999 passes. The name of the field goes into the message so the user can tell a
    // protest term from a return term.
    if (dias < 0 || dias >= int(std::pow(10, largura)))
        throw EZOVaBoletoException(std::string(campo) + " (" + std::to_string(dias) + " dias) não cabe nos " +
                                   std::to_string(largura) + " dígitos do arquivo da Caixa");
    return dias;
}

// Searches the table in order and falls back to `outra`, so an unknown species is written with a
// code and does not fail the title. The case rule matters: "dm" gives "02" from the CNAB 240 table
// with ignorarCaixa set, but "00" in the CNAB 400 detail, which compares exactly.
std::string Especie(std::span<const std::pair<const char *, const char *>> tabela, std::string_view especie,
                    bool ignorarCaixa, const char *outra)
{
    for (const auto &[sigla, codigo] : tabela)
        if (ignorarCaixa ? SameText(especie, sigla) : especie == sigla)
            return codigo;
    return outra;
}

} // namespace

// ----- rules shared with the SICOB class ------------------------------------------------------------------------

std::string ZOVaDigitoCaixa(TZOVaCalcDigito &modulo, std::string_view digitos)
{
    // The caller's calculator is set up again on each call, since the same fpModulo serves the
    // nosso número, the issuer code and the free field of the bar code. The two multipliers come
    // after CalculoPadrao and the document before Calcular; the result is read last.
    modulo.CalculoPadrao();
    modulo.setMultiplicadorFinal(2);
    modulo.setMultiplicadorInicial(9);
    modulo.setDocumento(digitos);
    modulo.Calcular();
    const int r = modulo.ModuloFinal();
    // A result of 10 would take two characters in a place meant for one digit, so it is written as
    // "0". Other results are written as they are.
    return r == 10 ? "0" : std::to_string(r);
}

// Both forms hold the same text and differ in where the address goes: on the Ouvidoria line after
// a dash, or on a line of its own. The constructor below asks for the first form.
std::string ZOVaOrientacoesCaixa(bool enderecoNaOuvidoria)
{
    std::string s = "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                    "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                    "Ouvidoria: 0800 725 7474";
    if (enderecoNaOuvidoria)
        return s + " - " + kEnderecoCaixa;
    return s + "\r\n " + kEnderecoCaixa + " ";
}

// With sicob set the comparison is also exact, while SIGCB ignores case. "NF" gives "23" for SIGCB
// and "99" for SICOB; "dm" gives "02" and "99".
std::string ZOVaEspecieCaixa240(std::string_view especie, bool sicob)
{
    // SICOB's list is SIGCB's without its last three rows.
    const std::span<const std::pair<const char *, const char *>> tabela(kEspecies240);
    // The cut depends on NF, DD and CPR being the last three rows of kEspecies240. A row added at
    // the end would bring NF back into the SICOB list, so the 3 has to change with the table.
    return Especie(sicob ? tabela.first(tabela.size() - 3) : tabela, especie, !sicob, "99");
}

// Gives the fine as an amount in cents. PercentualMulta holds either an amount or a rate, and
// MultaValorFixo tells which: a rate of 2 on a title of 150.00 is 3.00, so 300; a fixed 2.00 is
// 200. The CNAB 400 detail needs this amount, whereas segment R of CNAB 240 takes the rate itself.
int64_t ZOVaMultaCentavosCaixa(const TZOVaTitulo &t)
{
    // No fine, or a negative one, becomes zero, so the caller can write the result without a test
    // of its own.
    if (t.PercentualMulta <= 0)
        return 0;
    return t.MultaValorFixo ? CnabCentesimos(t.PercentualMulta)
                            : CnabCentesimos(t.PercentualMulta * t.ValorDocumento().toDouble() / 100.0);
}

// Appends the payer block, 133 characters wide, to a record already filled up to it, and hands the
// same record back so the caller can go on with the chain. In the CNAB 400 detail of this class
// the block covers positions 219 to 351.
TZOVaRegistroCNAB &ZOVaPagador400Caixa(TZOVaRegistroCNAB &r, const TZOVaSacado &s, bool cepComZeros)
{
    // Anyone who is not pFisica is written as "02", and that includes pOutras.
    r.Texto(s.Pessoa == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos(Trim(s.Logradouro) + ", " + Trim(s.Numero) + " " + Trim(s.Complemento), 40)
        .Brancos(s.Bairro, 12);
    // The flag changes the padding of the CEP and nothing else: zeros on the left, or blanks for a
    // layout that wants a missing CEP left empty.
    if (cepComZeros)
        r.Zeros(OnlyNumber(s.CEP), 8);
    else
        r.BrancosEsq(OnlyNumber(s.CEP), 8);
    return r.Brancos(Trim(s.Cidade), 15).Brancos(s.UF, 2);
}

// ----- the class ------------------------------------------------------------------------------------------------

TZOVaCaixaEconomica::TZOVaCaixaEconomica(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpDigito = 0;
    fpNome = "Caixa Economica Federal";
    fpNumero = 104;
    // ZOVaHeaderRetornoCaixa400 pads the four agency digits of a CNAB 400 return header to this
    // size before comparing them.
    fpTamanhoAgencia = 5;
    // Counts the number without the modality. FormataNossoNumero puts two digits in front of these
    // 15, so the printed and encoded number has 17.
    fpTamanhoMaximoNossoNum = 15;
    fpTamanhoCarteira = 2;
    // The two layout versions are more than header text. DefineCodigoCedente derives the length of
    // the issuer code from them (six digits with 50 and 30), and segment Q fills one of its fields
    // with blanks or zeros according to the file version.
    fpLayoutVersaoArquivo = 50;
    fpLayoutVersaoLote = 30;
    // The list is emptied before the text is added, so nothing set earlier in construction appears
    // beside Caixa's own guidance.
    fpOrientacoesBanco.Clear();
    fpOrientacoesBanco.Add(ZOVaOrientacoesCaixa(true));
}

void TZOVaCaixaEconomica::IniciarRemessa()
{
    // The batch counters restart with each file, also after one that stopped between header and trailer.
    TZOVaBancoClass::IniciarRemessa();
    // GerarRegistroTransacao240 adds to both counters and GerarRegistroTrailler240 writes them
    // out. A value left over would shift the segment numbers and the totals of the next file.
    fValorTotalDocs = 0;
    fQtRegLote = 0;
}

std::string TZOVaCaixaEconomica::GetLocalPagamento() const
{
    return kLocalPagamentoCaixa;
}

// ----- wallet, nosso número and issuer code ---------------------------------------------------------------------

std::string TZOVaCaixaEconomica::RetornaModalidade(const TZOVaTitulo &t) const
{
    // The first digit stands for the wallet (1 for RG, 2 for SR) and the second for the issuer (4
    // for tceCedente, 1 otherwise), so the four possible results are 11, 14, 21 and 24. The wallet
    // must match exactly; lower case or an empty value throws.
    std::string m;
    if (t.Carteira() == "RG")
        m = "1";
    else if (t.Carteira() == "SR")
        m = "2";
    else
        throw EZOVaBoletoException(MensagemCarteira());
    return m + (t.CarteiraEnvio == tceCedente ? "4" : "1");
}

// The same two digits as RetornaModalidade, but as a number and for a wallet passed in separately:
// RG issued by tceCedente is 10 + 4 = 14. A change to one of the two methods has to be made in the
// other.
int TZOVaCaixaEconomica::RetornaCodCarteira(std::string_view carteira, const TZOVaTitulo &t) const
{
    if (carteira != "RG" && carteira != "SR")
        throw EZOVaBoletoException(MensagemCarteira());
    return (carteira == "RG" ? 10 : 20) + (t.CarteiraEnvio == tceCedente ? 4 : 1);
}

// Gives 17 characters: the modality and then the number in 15. With modality 14, "123456789012345"
// becomes "14123456789012345". The bar code and the records cut this string by position, so its
// length must not change.
std::string TZOVaCaixaEconomica::FormataNossoNumero(const TZOVaTitulo &t) const
{
    return RetornaModalidade(t) + CnabIdentificador("Nosso Número", OnlyNumber(t.NossoNumero()), 15);
}

// The length of the code depends on the layout versions: seven digits for file version 7 or for
// the pair 107 and 67, six otherwise. Other methods test the size of the result: the bar code adds
// a check digit to six digits but not to seven, and the batch header and the CNAB 400 detail fill
// their code fields differently.
std::string TZOVaCaixaEconomica::DefineCodigoCedente(const TZOVaCedente &c) const
{
    const bool sete = (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67) || fpLayoutVersaoArquivo == 7;
    return CnabIdentificador("Código do Beneficiário", Trim(c.CodigoCedente), sete ? 7 : 6);
}

// The digit covers the modality too, so a change of wallet or of issuer changes it even when the
// number stays the same.
std::string TZOVaCaixaEconomica::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    return ZOVaDigitoCaixa(fpModulo, FormataNossoNumero(t));
}

// The title plays no part: the digit depends on the issuer code alone, taken at the length
// DefineCodigoCedente gives it.
std::string TZOVaCaixaEconomica::CalcularDVCedente(const TZOVaTitulo &) const
{
    return ZOVaDigitoCaixa(fpModulo, DefineCodigoCedente(Cedente()));
}

std::string TZOVaCaixaEconomica::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return FormataNossoNumero(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaCaixaEconomica::MontarCampoCodigoCedente(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // The code is shown as the beneficiary's data holds it, while the check digit is worked out
    // from the form DefineCodigoCedente gives it.
    return CnabDireita(c.Agencia(), 4) + "/" + c.CodigoCedente + "-" + CalcularDVCedente(t);
}

std::string TZOVaCaixaEconomica::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const std::string codigo = DefineCodigoCedente(Cedente());
    // The block has seven characters in both cases: a six-digit code with its check digit, or a
    // seven-digit code without one. This keeps everything after it in place in the free field.
    const std::string bloco = codigo.size() == 7 ? codigo : codigo + CalcularDVCedente(t);
    // With n = "14123456789012345" the pieces after the block are 123, 1, 456, 4 and 789012345.
    // Block and pieces make 7 + 3 + 1 + 3 + 1 + 9 = 24 digits, and the check digit over them
    // completes the 25 of the free field.
    const std::string n = FormataNossoNumero(t);
    // The free field spreads the modality over the number: digits 3-5, 1, 6-8, 2, 9-17, then its own check digit.
    const std::string campo = bloco + n.substr(2, 3) + n[0] + n.substr(5, 3) + n[1] + n.substr(8, 9);
    return MontarCodigoBarrasComCampoLivre(t, campo + ZOVaDigitoCaixa(fpModulo, campo));
}

// ----- code tables ----------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaCaixaEconomica::CodOcorrenciaToTipo(int codigo) const
{
    // The layout set on the Boleto chooses the table, so it must match the file being read. In
    // CNAB 240 the read-only table is tried after the main one, which is how 17 is recognised; an
    // unknown code gives toTipoOcorrenciaNenhum and no error.
    if (Boleto().LayoutRemessa == c240)
        return ZOVaProcurarTipo(kRetorno240, codigo)
            .value_or(ZOVaProcurarTipo(kSoLeitura240, codigo).value_or(toTipoOcorrenciaNenhum));
    return ZOVaProcurarTipo(kRetorno400, codigo).value_or(toTipoOcorrenciaNenhum);
}

// Returns an empty string for a type the current layout does not have. TipoOcorrenciaToDescricao
// relies on that to tell "no code" from a real one.
std::string TZOVaCaixaEconomica::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The first arm is turned into a span explicitly because the two arrays differ in length, and
    // so in type; without it the conditional would not compile.
    const auto c = ZOVaProcurarCodigo(
        Boleto().LayoutRemessa == c240 ? std::span<const TZOVaCodigoTipo>(kRetorno240) : kRetorno400, t);
    return c ? CnabZeros(*c, 2) : std::string();
}

std::string TZOVaCaixaEconomica::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // The text is found through the code, so it follows the layout: toRetornoLiquidado goes to
    // "06" and "06-Liquidação" in CNAB 240, and to "21" and "21-Liquidação" in CNAB 400.
    const std::string cod = TipoOCorrenciaToCod(t);
    if (cod.empty())
        return {};
    const char *texto = ZOVaProcurarTexto(
        Boleto().LayoutRemessa == c240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, StrToIntDef(cod, 0));
    return texto ? texto : "";
}

// A reason number has no meaning without its occurrence. In CNAB 240 the number 2 is "02-Casa
// Lotérica" for a settlement and "02-Tarifa de Manutenção de Título Vencido" for a charge, so the
// type picks the table before the number is looked up.
std::string TZOVaCaixaEconomica::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    const char *texto = nullptr;
    if (Boleto().LayoutRemessa == c240)
    {
        // A confirmed registration shares the rejection table because LerRetorno240 reads a reason
        // for occurrence 02 just as it does for 03, 26 and 30.
        switch (t)
        {
        case toRetornoAlteracaoOutrosDadosRejeitada:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao240, motivo); break;
        case toRetornoBaixado:
        case toRetornoLiquidado: texto = ZOVaProcurarTexto(kLiquidacao240, motivo); break;
        case toRetornoDebitoTarifas: texto = ZOVaProcurarTexto(kTarifas240, motivo); break;
        // An occurrence outside these groups gives an empty text and does not reach the
        // ZOVaOutrosMotivos fallback below.
        default: return {};
        }
        return texto ? texto : ZOVaOutrosMotivos(motivo);
    }
    // In CNAB 400 the fallback to ZOVaOutrosMotivos applies to settlements and write-offs alone,
    // which is why that case returns by itself. The other groups end at the last line, where an
    // unlisted reason becomes an empty string.
    switch (t)
    {
    case toRetornoBaixado:
    case toRetornoLiquidado:
        texto = ZOVaProcurarTexto(kLiquidacao400, motivo);
        return texto ? texto : ZOVaOutrosMotivos(motivo);
    case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao400, motivo); break;
    case toRetornoTarifaDeManutencaoDeTitulosVencidos: texto = ZOVaProcurarTexto(kTarifaVencido400, motivo); break;
    default: break;
    }
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaCaixaEconomica::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // kRemessa has no row for 1: registration is the default, so 1 and unknown codes alike come
    // back as toRemessaRegistrar.
    return ZOVaProcurarTipo(kRemessa, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaCaixaEconomica::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const
{
    // The counterpart of that default: a type without a row in kRemessa is written as "01". The
    // CNAB 240 segments use this method; the CNAB 400 detail has its own numbering in
    // kMovimento400.
    return CnabZeros(ZOVaProcurarCodigo(kRemessa, t).value_or(1), 2);
}

std::string TZOVaCaixaEconomica::CodigoLiquidacao_Descricao(int codigo)
{
    const char *texto = ZOVaProcurarTexto(kFormaLiquidacao, codigo);
    return texto ? texto : "";
}

// ----- CNAB 240 -------------------------------------------------------------------------------------------------

std::string TZOVaCaixaEconomica::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string codigo = DefineCodigoCedente(c);
    const std::string agencia = CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 5);
    // The digit is held to one character, with "0" when there is none, because a longer or empty
    // value would move the fields after it.
    const std::string agDig = c.AgenciaDigito.empty() ? "0" : c.AgenciaDigito.substr(0, 1);
    // Taken once for both headers, so the file and its batch cannot carry different dates.
    const TDateTime agora = Hoje();

    // Fields have no explicit positions: each one starts where the widths before it end, and
    // together they must fill 240. The agency therefore falls at 053-057 and the issuer code at
    // 059-065, the places LerRetorno240 looks at in a return header. A changed width moves every
    // field after it.
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3)
        .Texto("0000")
        .Texto("0")
        .Espacos(9)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Repete('0', 20)
        .Texto(agencia)
        .Texto(agDig)
        .Texto(ZerosADireita(codigo, 7))
        .Repete('0', 6)
        .Texto("0")
        .Brancos(c.Nome, 30)
        .Brancos("CAIXA ECONOMICA FEDERAL", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Zeros(fpLayoutVersaoArquivo, 3)
        .Repete('0', 5)
        .Espacos(20)
        .Brancos(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20)
        .Espacos(4)
        .Espacos(25);

    // The issuer code appears twice here. Positions 034-040 hold it filled to seven characters;
    // 060-065 have room for six digits, so a seven-digit code leaves zeros there.
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Texto("00")
        .Zeros(fpLayoutVersaoLote, 3)
        .Espacos(1)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Texto(ZerosADireita(codigo, 7))
        .Repete('0', 13)
        .Texto(agencia)
        .Texto(agDig)
        .Texto(codigo.size() == 6 ? codigo : "000000")
        .Repete('0', 7)
        .Texto("0")
        .Brancos(c.Nome, 30)
        .Espacos(40)
        .Espacos(40)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Repete('0', 8)
        .Espacos(33);
    // Both headers travel as one string. The title count in the trailer depends on it, as it takes
    // the headers to be a single entry of the list.
    return CnabJuntar(arq, lote);
}

std::string TZOVaCaixaEconomica::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Called before any segment is started, so a title with a wrong wallet is refused while the
    // counters are still untouched.
    const std::string modalidade = RetornaModalidade(t);
    // A title without a nosso número keeps this empty, and segment P then writes zeros for the
    // number beside the real modality. The later test of n.empty() is needed because substr(2) on
    // an empty string throws.
    const std::string n = Trim(t.NossoNumero()).empty() ? std::string() : FormataNossoNumero(t);
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string codigo = ZerosADireita(DefineCodigoCedente(c), 7);

    std::string emissao;
    switch (c.ResponEmissao)
    {
    case tbBancoEmite: emissao = "11"; break;
    case tbBancoReemite: emissao = "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    default: emissao = "20"; break; // the issuer prints (also a pre-printed form)
    }
    const bool juros = t.ValorMoraJuros > 0;
    // The title's own code wins, cut to one character. Without one, "1" goes with an interest
    // amount and "3" without. The date and amount depend on the amount alone, so they stay empty
    // when there is no interest even if the title has a code.
    std::string codMora = t.CodigoMora().empty() ? (juros ? "1" : "3") : t.CodigoMora().substr(0, 1);
    // Needs both a protest date and a positive number of days. The days written are those of
    // DiasDeProtesto, not the distance between the dates as in the CNAB 400 detail.
    const bool protesto = t.DataProtesto().value() != 0 && t.DiasDeProtesto() > 0;
    // A write-off date on or before the due date is ignored. A title due on 10 June with a
    // write-off on 25 June gives 15, written as 015.
    const bool baixa = t.DataBaixa.value() != 0 && t.DataBaixa > t.Vencimento();
    // The write-off takes precedence: a protest date after the due date counts here when no valid
    // write-off date exists. In segment P this chooses "2" with 000 days in place of "1".
    const bool protestoSemBaixa = t.DataProtesto().value() != 0 && t.DataProtesto() > t.Vencimento() && !baixa;
    const bool multa = t.PercentualMulta > 0;

    // Segments of all titles of the batch are numbered one after the other.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        r.Zeros(fpNumero, 3)
            .Texto("0001")
            .Texto("3")
            .Zeros(fQtRegLote + 1, 5)
            .Texto(segmento)
            .Espacos(1)
            .Texto(movimento);
        // The counter goes up as soon as a segment is started, before its fields are known to be
        // valid. That is why the value from before the title is kept and put back if anything
        // throws.
        ++fQtRegLote;
    };
    // Kept outside the try so the handler can see it. DiasNoCampo, for one, can throw after
    // segment P has already taken its number.
    const int antes = fQtRegLote;
    try
    {
        TZOVaRegistroCNAB p(240);
        // The numbers are handed out here, so the segments must be started in the order they are
        // joined: P, Q, R and then S.
        inicio(p, "P");
        p.Zeros(OnlyNumber(c.Agencia()), 5)
            .Texto(c.AgenciaDigito.empty() ? "0" : c.AgenciaDigito.substr(0, 1))
            .Texto(codigo)
            .Repete('0', 10)
            .Texto(modalidade)
            .Zeros(n.empty() ? std::string() : n.substr(2), 15)
            .Texto("1")
            .Texto("1")
            .Texto("2")
            .Texto(emissao)
            .Brancos(t.NumeroDocumento, 11)
            .Espacos(4)
            .Data(t.Vencimento(), "ddmmyyyy")
            .Valor(t.ValorDocumento(), 15)
            .Repete('0', 5)
            .Texto("0")
            .Brancos(ZOVaEspecieCaixa240(t.EspecieDoc, false), 2)
            .Texto(t.Aceite == atSim ? "A" : "N")
            .Data(t.DataDocumento, "ddmmyyyy")
            .Texto(codMora)
            .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
            .Valor(juros ? t.ValorMoraJuros : Currency(), 15)
            .Texto(t.ValorDesconto > 0 ? (t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1") : "0")
            .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
            .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
            .Valor(t.ValorIOF, 15)
            .Valor(t.ValorAbatimento, 15)
            .Brancos(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25)
            .Texto(protesto ? "1" : "3")
            .Zeros(protesto ? DiasNoCampo("Prazo de protesto", t.DiasDeProtesto(), 2) : 0, 2)
            .Texto(protestoSemBaixa ? "2" : "1")
            .Zeros(baixa ? DiasNoCampo("Prazo de baixa", DiasApos(t.Vencimento(), t.DataBaixa), 3) : 0, 3)
            .Texto("09")
            .Repete('0', 10)
            .Espacos(1);

        const TZOVaSacadoAvalista &av = s.SacadoAvalista;
        TZOVaRegistroCNAB q(240);
        // A guarantor without a name gets type "0"; with one, pJuridica gives "2" and any other
        // kind "1". The three characters after the name are blanks under file layout 50 and zeros
        // under the others.
        inicio(q, "Q");
        ZOVaPagadorSegmentoQ(q, s)
            .Texto(av.NomeAvalista.empty() ? "0" : (av.Pessoa == pJuridica ? "2" : "1"))
            .Zeros(OnlyNumber(av.CNPJCPF), 15)
            .Brancos(av.NomeAvalista, 40)
            .Texto(fpLayoutVersaoArquivo == 50 ? "   " : "000")
            .Espacos(20)
            .Espacos(8);

        // Segment R: the fine is its amount (code 1) or its rate (code 2), in two decimals either way.
        TZOVaRegistroCNAB r(240);
        inicio(r, "R");
        // Written for every title, also without a fine, because the payer's e-mail travels in this
        // segment. A fine without a date of its own starts on the day after the due date; a rate
        // of 2 is written as 200, and so is an amount of 2.00.
        r.Texto("0")
            .Repete('0', 8)
            .Repete('0', 15)
            .Texto("0")
            .Repete('0', 8)
            .Repete('0', 15)
            .Texto(!multa ? "0" : (t.MultaValorFixo ? "1" : "2"))
            .Data(!multa ? TDateTime() : (t.DataMulta.value() > 0 ? t.DataMulta : IncDay(t.Vencimento(), 1)),
                  "ddmmyyyy")
            .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
            .Espacos(10)
            .Espacos(40)
            .Espacos(40)
            .Brancos(s.Email, 50)
            .Espacos(11);

        std::string texto = CnabJuntar(p, q, r);
        const size_t linhas = t.Mensagem.Count();
        if (linhas > 0)
        {
            TZOVaRegistroCNAB seg(240);
            inicio(seg, "S");
            if (linhas < 3)
            {
                // One or two lines fit the first form as a single text of 140 characters. Two
                // lines are joined with " / ", so the second loses its end first if they are too
                // long.
                const std::string m = linhas == 2 ? t.Mensagem[0] + " / " + t.Mensagem[1] : t.Mensagem[0];
                seg.Texto("2").Texto("00").Brancos(m, 140).Texto("00").Espacos(78);
            }
            else
            {
                // The three-or-more form carries lines 3 to 7 (the first two go on the boleto itself).
                const auto MontarInstrucoes2 = [&] {
                    // Builds five blocks of 40, always 200 characters, so each line keeps its
                    // column. With four lines in the title, the third and fourth fill two blocks
                    // and the other three are blank; lines after the seventh are not sent.
                    std::string r;
                    for (size_t i = 2; i < 7; ++i)
                        r += CnabBrancos(i < linhas ? t.Mensagem[i] : std::string(), 40);
                    return r;
                };
                seg.Texto("3").Brancos(MontarInstrucoes2(), 200).Espacos(22);
            }
            // Segment S is added to the same string, so a title remains one entry of the list
            // however many segments it has.
            texto += "\r\n" + seg.Fim();
        }
        // The amount is added last, once nothing more can refuse the title's data. The handler
        // therefore has to restore the segment counter and not the total.
        fValorTotalDocs += t.ValorDocumento().toDouble();
        return texto;
    }
    catch (...)
    {
        fQtRegLote = antes; // a title refused leaves the batch as it was
        throw;
    }
}

std::string TZOVaCaixaEconomica::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The batch count adds its own header and trailer to the segments: two titles without messages
    // have 6 segments, so 8. The title count is the list's size less the entry with the headers: 3
    // titles make 4 entries and give 3. It expects the trailer not to be in the list yet. The
    // total is rounded because a double such as 19.99 * 100 falls just under 1999 and truncation
    // would lose a cent.
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("5")
        .Espacos(9)
        .Zeros(fQtRegLote + 2, 6)
        .Zeros(int64_t(aRemessa.Count()) - 1, 6)
        .Zeros(int64_t(std::llround(fValorTotalDocs * 100)), 17)
        .Repete('0', 6)
        .Repete('0', 17)
        .Repete('0', 6)
        .Repete('0', 17)
        .Espacos(31)
        .Espacos(117);
    TZOVaRegistroCNAB arq(240);
    // Four records are added to the segments here: header and trailer of the batch, header and
    // trailer of the file. The 6 segments of the example above give 10.
    TrailerArquivo240(arq, fQtRegLote + 4, "      ");
    std::string texto = CnabJuntar(lote, arq);
    // Cleared after both trailers are built from them. A second call without new titles would
    // write empty totals.
    fQtRegLote = 0;
    fValorTotalDocs = 0;
    return texto;
}

void TZOVaCaixaEconomica::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    // The batch header is the second line of the file. If it is missing, an empty line takes its
    // place and the fields below are read from that.
    const std::string &lote = ZOVaLinhaCaixa(aRetorno, 1);
    const std::string nome = CnabLerTexto(h, 73, 30);
    const std::string agencia = CnabLerTexto(h, 53, 5);
    // These five digits and the one after them together are the six-digit issuer code, split as if
    // they were an account and its digit. With "12345" and "6" the beneficiary's code becomes
    // "123456".
    const std::string conta = CnabLerTexto(h, 59, 5);
    const std::string contaDigito = CnabCopy(h, 64, 1);
    b.DataArquivo = CnabLerDataAnoCurto(lote, 192);
    b.DataCreditoLanc = CnabLerDataAnoCurto(lote, 200);
    // Must come before the document is read, since it decides how many digits are taken: the last
    // 14 of the 15-character field for a company, the last 11 (positions 023-033) for a person.
    ced.TipoInscricao = CnabCopy(h, 18, 1) == "1" ? pFisica : pJuridica;
    const std::string cnpjcpf = ced.TipoInscricao == pJuridica ? Trim(CnabDireita(CnabCopy(lote, 19, 15), 14))
                                                               : Trim(CnabDireita(CnabCopy(lote, 23, 11), 11));
    ValidarDadosRetorno(agencia, conta + contaDigito, cnpjcpf, true);
    // The beneficiary's name, document and account are replaced by those of the file when the
    // Boleto asks for it; otherwise they are just compared above. The agency digit is not read and
    // becomes "0".
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = "0";
        ced.setConta(conta);
        ced.ContaDigito = contaDigito;
        ced.CodigoCedente = conta + contaDigito;
        ced.TipoInscricao = CnabCopy(lote, 18, 1) == "1" ? pFisica : pJuridica;
    }

    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            // Kept as text beside the converted type, because the meaning of positions 214-215
            // below is chosen by the raw code.
            const std::string ocorrencia = CnabCopy(l, 16, 2);
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            t.setCarteira(CnabCopy(l, 40, 2));
            t.setNossoNumero(CnabCopy(l, 42, 15));
            t.NumeroDocumento = CnabCopy(l, 59, 11);
            // A date left empty in the file does not overwrite the due date of the title.
            if (const TDateTime venc = CnabLerDataAnoCurto(l, 74); venc.value() != 0)
                t.setVencimento(venc);
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            const int64_t banco = CnabLerInt(l, 97, 3, -1);
            // Bank 000 is stored as 104, this bank's own number. The -1 passed as fallback to
            // CnabLerInt would go through unchanged, so it stays distinct from 000.
            t.Liquidacao.Banco = banco == 0 ? 104 : int(banco);
            t.Liquidacao.Agencia = CnabCopy(l, 100, 5);
            t.Liquidacao.Origem.clear();
            t.SeuNumero = CnabLerTexto(l, 106, 25);
            const std::string pessoa = CnabCopy(l, 133, 1);
            // "1" and "2" are the person kinds, and "0" or something that is not a number becomes
            // pOutras. Another digit leaves the payer's kind as it was.
            if (pessoa == "1")
                t.Sacado.Pessoa = pFisica;
            else if (pessoa == "2")
                t.Sacado.Pessoa = pJuridica;
            else if (pessoa == "0" || !StrIsNumber(pessoa))
                t.Sacado.Pessoa = pOutras;
            t.Sacado.CNPJCPF = CnabCopy(l, 134, 15);
            t.Sacado.NomeSacado = CnabCopy(l, 149, 40);
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            // Positions 214-215 hold different things by occurrence. For 06, 09 and 17 they say
            // how the title was settled, and 216-217 whether in cash or by cheque.
            if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17")
            {
                t.CodigoLiquidacao = CnabCopy(l, 214, 2);
                t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(int(CnabLerInt(l, 214, 2)));
                const int64_t forma = CnabLerInt(l, 216, 2);
                t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : (forma == 2 ? "Cheque" : "");
            }
            else if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30")
            {
                // For these occurrences the same two positions are a reason, and zero means there
                // is none. Code and description are added together so the two lists stay aligned
                // by index.
                if (const int motivo = int(CnabLerInt(l, 214, 2)); motivo != 0)
                {
                    t.MotivoRejeicaoComando.Add(std::to_string(motivo));
                    t.DescricaoMotivoRejeicaoComando.Add(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
                }
            }
        },
        LerSegmentoUFebraban, {.soDetalhes = false}, ZOVaLerSegmentoW(*this));
}

// ----- CNAB 400 -------------------------------------------------------------------------------------------------

void TZOVaCaixaEconomica::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The widths put the agency at 027-030, the issuer code at 031-037, the date at 095-100 and
    // the file number at 390-394, where the reader of the return header below expects them too.
    // The record number is fixed at 1, as this is the first line of the file.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .BrancosEsq(CnabDireita(c.Agencia(), 4), 4)
        .Texto(ZerosADireita(DefineCodigoCedente(c), 7))
        .Espacos(9)
        .Brancos(c.Nome, 30)
        .Texto("104")
        .Brancos("C ECON FEDERAL", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(289)
        .Zeros(numeroRemessa, 5)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaCaixaEconomica::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string m = RetornaModalidade(t);
    // Modality 11 (RG not issued by tceCedente) sends no number of its own: the 15 digits go out
    // as zeros. The filler is 20 long so that the cut from the third digit, which needs 17, works
    // on it as on a real number.
    const std::string n = RetornaCodCarteira(t.Carteira(), t) == 11 ? std::string(20, '0') : FormataNossoNumero(t);
    const std::string codigo = DefineCodigoCedente(c);
    const std::string agencia4 = CnabDireita(OnlyNumber(c.Agencia()), 4);
    const TDateTime juros = t.ValorMoraJuros > 0 && t.DataMoraJuros.value() >= 0.00125 ? t.DataMoraJuros : TDateTime();
    // A fine without a date takes the interest date, which may itself be empty. This differs from
    // segment R of CNAB 240, which falls back to the day after the due date.
    const TDateTime dataMulta = t.PercentualMulta <= 0 ? TDateTime() : (t.DataMulta.value() > 0 ? t.DataMulta : juros);
    // LerRetorno400 accepts both record types as details, so a third type added here would also
    // have to be added there.
    const std::string tipoRegistro = Trim(c.Convenio).size() > 6 ? "7" : "1";
    // The movement comes from kMovimento400 and not from TipoOcorrenciaToCodRemessa, as the
    // numbers differ between the layouts: granting an abatement is 3 here and 4 in CNAB 240. A
    // type without a row is written as 01.
    const std::string movimento =
        CnabZeros(ZOVaProcurarCodigo(kMovimento400, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    const std::string tipoCedente = c.TipoInscricao == pFisica ? "01" : "02";
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento();
    // Protest comes before write-off when both dates are after the due date, and 99 is written
    // when neither is. Due on 10 June and protested on 15 June gives 05. There are two digits for
    // both terms, so a write-off after 120 days, accepted in CNAB 240, throws here.
    const int64_t dias = protesto ? DiasNoCampo("Prazo de protesto", DiasApos(t.Vencimento(), t.DataProtesto()), 2)
                         : baixa  ? DiasNoCampo("Prazo de baixa", DiasApos(t.Vencimento(), t.DataBaixa), 2)
                                  : 99;

    // Without a discount the code stays "0" and the date empty, whatever discount type the title
    // has. With one, each percentage or per-day kind has its code and other kinds count as "1", a
    // fixed amount until a date.
    std::string codDesconto = "0";
    TDateTime dataDesconto;
    bool desconto777 = false;
    if (t.ValorDesconto > 0)
    {
        switch (t.TipoDesconto)
        {
        case tdPercentualAteDataInformada: codDesconto = "2"; break;
        case tdValorAntecipacaoDiaCorrido: codDesconto = "3"; break;
        case tdValorAntecipacaoDiaUtil: codDesconto = "4"; break;
        case tdPercentualSobreValorNominalDiaCorrido: codDesconto = "5"; break;
        case tdPercentualSobreValorNominalDiaUtil: codDesconto = "6"; break;
        default: codDesconto = "1"; break;
        }
        // A discount with no date, or one up to 1 January 2000, is written with 777777 in the date
        // field in place of the date.
        desconto777 = t.DataDesconto <= EncodeDate(2000, 1, 1);
        dataDesconto = t.DataDesconto;
    }
    const int64_t multa = ZOVaMultaCentavosCaixa(t);

    TZOVaRegistroCNAB r(400);
    // Positions 018-027 hold ten digits in both forms: agency 1234 with the code 123456 gives
    // "1234123456", while the seven-digit code 1234567 gives "0001234567" without the agency. The
    // nosso número loses its first two digits because the modality has its own field before it.
    r.Texto(tipoRegistro)
        .Texto(tipoCedente)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Texto(codigo.size() == 6 ? CnabZeros(agencia4, 4) + codigo : "000" + codigo)
        .Texto(c.ResponEmissao == tbBancoEmite ? "11" : "20")
        .Texto("00")
        .BrancosEsq(OnlyNumber(t.SeuNumero), 25)
        .Texto(m)
        .Zeros(n.substr(2, 15), 15)
        .Espacos(3)
        .Espacos(1)
        .Data(juros, "ddmmyy")
        .Texto(codDesconto)
        .Espacos(22)
        .Texto("01")
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("104")
        .Texto("00000")
        .Zeros(Especie(kEspecies400, t.EspecieDoc, false, "00"), 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy");
    // Instructions 01 (protest) or 02 (return) and 00, written without changing the title's own.
    r.Texto(protesto ? "01" : "02")
        .Texto("00")
        .Valor(t.ValorMoraJuros, 13)
        .Texto(desconto777 ? "777777" : CnabData(dataDesconto, "ddmmyy"))
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13);
    // Continues on the same record, as the function returns r. The record number is the list's
    // size plus one: with just the header in the list, the first detail is 000002.
    ZOVaPagador400Caixa(r, s, true)
        .Data(dataMulta, "ddmmyy")
        .Zeros(multa, 10)
        .Brancos(s.SacadoAvalista.NomeAvalista, 22)
        .Texto("00")
        .Zeros(dias, 2)
        .Texto("1")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    std::string detalhe = r.FimMaiusculas();

    // The message record: the first six lines of the title's messages.
    const auto DoMontaInstrucoes1 = [&] {
        // Wallet, number and movement fall at the same positions as in the detail (057, 059 and
        // 109), so the bank can match the message to its title.
        TZOVaRegistroCNAB msg(400);
        msg.Texto("2")
            .Texto(tipoCedente)
            .Zeros(OnlyNumber(c.CNPJCPF()), 14)
            .Zeros(agencia4, 4)
            .Texto(ZerosADireita(codigo, 7))
            .Espacos(3)
            .Espacos(25)
            .Texto(m)
            .Zeros(n.substr(2, 15), 15)
            .Espacos(33)
            .Texto("01")
            .Texto(movimento)
            .Espacos(29)
            .Texto("104");
        // All six blocks of 40 are written, blank when the title has fewer lines, so the record
        // number after them stays at 395-400. Lines after the sixth are not sent.
        for (size_t i = 0; i < 6; ++i)
            msg.Brancos(i < t.Mensagem.Count() ? t.Mensagem[i] : std::string(), 40);
        // Plus two, because the detail is not in the list yet when this runs. Adding the detail
        // before building the message would leave a gap in the numbering.
        msg.Espacos(12).Zeros(int64_t(aRemessa.Count()) + 2, 6);
        return msg.FimMaiusculas();
    };
    // The message is built before anything is added to the list. If building it throws, the file
    // does not keep a detail without its message.
    const std::string mensagem = t.Mensagem.Count() > 0 ? DoMontaInstrucoes1() : std::string();
    aRemessa.Add(std::move(detalhe));
    if (!mensagem.empty())
        aRemessa.Add(std::move(mensagem));
}

// Lets the readers handle a file that is too short without a check at each line. The empty string
// is static because a reference is returned; a reference to a real line stays good while the list
// is not changed.
const std::string &ZOVaLinhaCaixa(const TStringList &l, size_t i)
{
    static const std::string vazia;
    return i < l.Count() ? l[i] : vazia;
}

// The part of the CNAB 400 return header that does not depend on the layout. The caller gives the
// positions of the file number and of the account or code field, and a function that stores that
// field in the beneficiary. The returned header refers to the list's own line, so it must not
// outlive the list.
const std::string &
ZOVaHeaderRetornoCaixa400(TZOVaBancoClass &banco, const TStringList &aRetorno, TZOVaCampoCaixa numeroArquivo,
                          TZOVaCampoCaixa conta, bool comCodigo,
                          const std::function<void(TZOVaCedente &, const std::string &, const std::string &)> &tomar)
{
    DOZErUrozor &b = banco.Boleto();
    const std::string &h = ZOVaLinhaCaixa(aRetorno, 0);
    // The bank is checked before anything is stored in the Boleto. -1 is passed as fallback
    // because it is no bank's number.
    banco.ValidarBancoRetorno(int(CnabLerInt(h, 77, 3, -1)));
    const std::string agencia = CnabLerTexto(h, 27, 4);
    const std::string campo = CnabLerTexto(h, conta.Posicao, conta.Largura);
    b.NumeroArquivo = int(CnabLerNumero(h, numeroArquivo.Posicao, numeroArquivo.Largura));
    b.DataArquivo = CnabLerData(h, 95, 6); // none when zeros: never the date of a file read before
    // The header has four digits of the agency; the beneficiary's is held in five.
    banco.ValidarDadosRetorno(CnabZeros(agencia, size_t(banco.TamanhoAgencia())), campo, "", comCodigo);
    if (b.LeCedenteRetorno)
    {
        TZOVaCedente &ced = b.Cedente();
        ced.Nome = CnabLerTexto(h, 47, 30);
        ced.setAgencia(agencia);
        // Called after the name and agency are set, and when the beneficiary is to be taken from
        // the file. It gets the whole header as well, for a layout that keeps further fields in
        // it.
        tomar(ced, h, campo);
    }
    return h;
}

void TZOVaCaixaEconomica::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    ZOVaHeaderRetornoCaixa400(
        *this, aRetorno, {390, 5}, {31, 7}, true,
        [](TZOVaCedente &ced, const std::string &, const std::string &codigo) { ced.CodigoCedente = codigo; });

    // Emptied after the header has been handled, so an exception raised there leaves the titles of
    // an earlier reading in the list.
    b.ListadeBoletos.Clear();
    // Skips the first line, the header, and the last, the trailer. Written as i + 1 < Count
    // because Count - 1 would wrap round on an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Details start with 1 or 7, the two types GerarRegistroTransacao400 writes. Other lines
        // are passed over without creating a title.
        if (!l.starts_with('1') && !l.starts_with('7'))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 32, 25);
        t.setCarteira(CnabCopy(l, 57, 2));
        t.setNossoNumero(CnabCopy(l, 59, 15));
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.DataCredito = CnabLerData(l, 294, 6);
        // Depends on LerOcorrencia having set the type above. In this layout the rejection is
        // occurrence 99, and its reason is at 080-081; zero means none was given.
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
            if (const int motivo = int(CnabLerInt(l, 80, 2)); motivo != 0)
            {
                t.MotivoRejeicaoComando.Add(std::to_string(motivo));
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            }
    }
}
