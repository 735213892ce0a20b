// ZOVaCaixaEconomicaSICOB.cpp - Caixa Econômica Federal (104), SICOB collection ("Leiaute de Arquivo - Padrão
// CNAB 240 - SICOB" and the SICOB CNAB 400 layout).
#include "boleto/banks/ZOVaCaixaEconomicaSICOB.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaCaixaEconomica.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// ----- return occurrences ---------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {43, toRetornoEstornoProtesto},
    {44, toRetornoEstornoBaixaLiquidacao},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// Shares its keys with kRetorno240. TipoOcorrenciaToDescricao goes from type to code in that table
// and from code to text in this one, so a code added there without a text here gives an empty
// description.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Dados Rejeitada"},
    {36, "36-Confirmação de envio de e-mail/SMS"},
    {37, "37-Envio de e-mail/SMS rejeitado"},
    {43, "43-Estorno de Protesto/Sustação"},
    {44, "44-Estorno de Baixa/Liquidação"},
    {45, "45-Alteração de Dados"},
    {51, "51-Título DDA reconhecido pelo sacado"},
    {52, "52-Título DDA não reconhecido pelo sacado"},
    {53, "53-Título DDA recusado pela CIP"},
};

// The same number has another meaning than in the CNAB 240 table: 2 is a write-off here but a
// confirmed entry there, and a settlement is 21 here but 6 there. Lookups therefore have to choose
// the table by layout first.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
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
    {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {34, toRetornoTransferenciaCarteiraEntrada},
    {35, toRetornoTransferenciaCarteiraBaixa},
    {99, toRetornoRegistroRecusado},
};

// Keyed like kRetorno400, and to be extended together with it for the same reason as the CNAB 240
// pair.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {1, "01-Entrada Confirmada"},
    {2, "02-Baixa Confirmada"},
    {3, "03-Abatimento Concedido"},
    {4, "04-Abatimento Cancelado"},
    {5, "05-Vencimento Alterado"},
    {6, "06-Uso da Empresa Alterado"},
    {7, "07-Prazo de Protesto Alterado"},
    {8, "08-Prazo de Devolução Alterado"},
    {9, "09-Alteração Confirmada"},
    {10, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, "11-Alteração da Opção de Protesto para Devolução"},
    {12, "12-Alteração da Opção de Devolução para Protesto"},
    {20, "20-Em Ser"},
    {21, "21-Liquidação"},
    {22, "22-Liquidação em Cartório"},
    {23, "23-Baixa por Devolução"},
    {24, "24-Baixa por Franco Pagamento"},
    {25, "25-Baixa por Protesto"},
    {26, "26-Título Enviado para Cartório"},
    {27, "27-Sustação de Protesto"},
    {28, "28-Estorno de Protesto"},
    {29, "29-Estorno de Sustação de Protesto"},
    {30, "30-Alteração de Título"},
    {31, "31-Tarifa sobre Título Vencido"},
    {32, "32-Outras Tarifas de Alteração"},
    {33, "33-Estorno de Baixa / Liquidação"},
    {34, "34-Transferência de Carteira/Entrada"},
    {35, "35-Transferência de Carteira/Baixa"},
    {99, "99-Rejeição do Título"},
};

// ----- remittance codes: the CNAB 400 detail's (positions 109-110), read back by slot 47 ------------------------

constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {32, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante},
};

// The direction from code to type, where a code can have only one answer. Code 10 is written for
// two protest cancellations but reads back as toRemessaCancelarInstrucaoProtestoBaixa. Code 1 is
// absent on purpose of the lookup: CodOcorrenciaToTipoRemessa turns what it does not find into a
// registration.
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
};

// The CNAB 240 segments' movement codes.
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},         {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto}, {8, toRemessaCancelarDesconto},           {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},        {10, toRemessaCancelarInstrucaoProtesto}, {31, toRemessaDispensarJuros},
};

// ----- reasons (the same for both layouts) ----------------------------------------------------------------------

constexpr TZOVaCodigoTexto kRejeicao[] = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro inválido."},
    {4, "04-Transferência de Carteira/Entrada."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n"
         "“Cedente não cadastrado” ou\r\n"
         "“Agência Cedente não cadastrada ou desativada”."},
    {74, "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

// Used for write-offs as well as settlements: CodMotivoRejeicaoToDescricao picks this table for
// toRetornoBaixado and both settlement types.
constexpr TZOVaCodigoTexto kLiquidacao[] = {
    {2, "02-Casas Lotéricas."},
    {3, "03-Liquidação no próprio Banco."},
    {4, "04-Compensação Eletrônica."},
    {5, "05-Compensação Convencional."},
    {6, "06-Outros Canais."},
    {7, "07-Correspondente Não Bancário."},
    {8, "08-Em Cartório."},
    {9, "09-Comandada Banco."},
    {10, "10-Comandada Cliente Arquivo."},
};

// Reached only through toRetornoDebitoTarifas, which the CNAB 240 table yields for code 28 and the
// CNAB 400 table does not contain.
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
};

// Species of the CNAB 400 detail, compared exactly.
constexpr std::pair<const char *, const char *> kEspecies400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};

std::string Ultimos(std::string_view s, size_t n)
{
    return CnabDireita(s, n);
}

// The digits of `v` in exactly `largura` places; more significant digits than that are refused.
std::string Forma(std::string_view v, size_t largura)
{
    return CnabIdentificador("Nosso Número", OnlyNumber(v), largura);
}

// Counts calendar days: each date loses its time of day before the subtraction. From the 10th at
// 18:00 to the 12th at 09:00 gives 2, where subtracting first and cutting afterwards would give 1.
int DiasApos(TDateTime de, TDateTime ate)
{
    return int(std::floor(ate.value()) - std::floor(de.value()));
}

// Both layouts write this into two digits, and both ask for it only when the protest date lies
// after the due date; otherwise they write 00 themselves.
int64_t DiasProtesto(const TZOVaTitulo &t)
{
    const int dias = DiasApos(t.Vencimento(), t.DataProtesto());
    // A longer term raises an error instead of reaching the file with a digit missing: 120 days
    // cannot be written in two places.
    if (dias > 99)
        throw EZOVaBoletoException("Prazo de protesto (" + std::to_string(dias) +
                                   " dias) não cabe nos 2 dígitos do arquivo da Caixa");
    return dias;
}

} // namespace

TZOVaCaixaEconomicaSICOB::TZOVaCaixaEconomicaSICOB(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpDigito = 0;
    fpNome = "Caixa Economica Federal";
    fpNumero = 104;
    // There is no single maximum for this collection, since the length depends on wallet and
    // agreement; CalcularTamMaximoNossoNumero gives the answer for a given title.
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpOrientacoesBanco.Clear();
    fpOrientacoesBanco.Add(ZOVaOrientacoesCaixa(false));
}

std::string TZOVaCaixaEconomicaSICOB::GetLocalPagamento() const
{
    return kLocalPagamentoCaixa;
}

// ----- nosso número and issuer digits ---------------------------------------------------------------------------

bool TZOVaCaixaEconomicaSICOB::Convenio870(std::string_view convenio) const
{
    // Looks at the first three characters only, so "870123" matches while "0870" gives 87 and does
    // not. A shorter agreement is compared with what it has.
    return CnabNumero(convenio.substr(0, std::min<size_t>(3, convenio.size()))) == 870;
}

std::string TZOVaCaixaEconomicaSICOB::CodigoCedente8() const
{
    // In an 11-digit issuer code these are the digits after the three of the operation:
    // "87000001234" gives "00001234".
    return Ultimos(Cedente().CodigoCedente, 8);
}

// Gives 15 for SR under agreement 870 and 10 for CR. In the remaining cases the answer is the
// length of the number passed in, so that number never exceeds its own maximum.
int TZOVaCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                                           std::string_view convenio) const
{
    if (Convenio870(convenio) && carteira == "SR")
        return 15;
    if (carteira == "CR")
        return 10;
    return int(nossoNumero.size());
}

// Produces the number in the form every other method builds on: 15 digits for electronic SR under
// agreement 870, 10 digits in the other cases. MontarCodigoBarras chooses its free field by this
// length, and both remittance writers refuse the 15-digit form, so a change of length here reaches
// all of them.
std::string TZOVaCaixaEconomicaSICOB::FormataNossoNumero(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string &w = t.Carteira();
    // Has to be tested before the general SR case, which would otherwise catch these titles too.
    // Number 123 becomes "800000000000123".
    if (w == "SR" && Convenio870(c.Convenio) && c.TipoCarteira == tctEletronica)
        return "8" + Forma(t.NossoNumero(), 14);
    if (w == "SR")
    {
        // The bank hands out the whole number, "82" included (8219525086): its last eight digits are the title's.
        const std::string n = OnlyNumber(t.NossoNumero());
        // The prefix is removed only from a ten-digit number that starts with it, so 8219525086
        // and 19525086 both end as "8219525086". Without the removal the full number would have
        // ten significant digits for eight places and be refused.
        return "82" + Forma(n.size() == 10 && n.starts_with("82") ? n.substr(2) : n, 8);
    }
    // Here the ten digits are the title's own, with no prefix added.
    if (w == "CS")
        return Forma(t.NossoNumero(), 10);
    // Covers CR, DE and wallets not named above: a leading 9 and nine digits, so 123 becomes
    // "9000000123".
    return "9" + Forma(t.NossoNumero(), 9);
}

std::string TZOVaCaixaEconomicaSICOB::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The digit is taken over the formatted number, prefix and leading zeros included, not over
    // the number typed into the title.
    return ZOVaDigitoCaixa(fpModulo, FormataNossoNumero(t));
}

// Two different digits come from here: with UsaAgencia the base is the agency's last four digits
// plus the last eleven of the issuer code, without it only the last eight of the code. The title
// is not read; the parameter is there for the signature.
std::string TZOVaCaixaEconomicaSICOB::CalcularDVCedente(const TZOVaTitulo &, bool UsaAgencia) const
{
    const TZOVaCedente &c = Cedente();
    // fpModulo is shared with CalcularDVAgCD and handed to ZOVaDigitoCaixa, so the standard setup
    // is chosen again before each calculation instead of relying on what the last caller left.
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(UsaAgencia ? Ultimos(c.Agencia(), 4) + Ultimos(c.CodigoCedente, 11) : CodigoCedente8());
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// Check digit over agency and account together. The account is padded to 8 places for the CNAB 240
// headers and to 12 for segment P; the four extra zeros stand between agency and account, so they
// move the agency's digits to other weight positions.
std::string TZOVaCaixaEconomicaSICOB::CalcularDVAgCD(bool oito) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(Cedente().Agencia() + CnabZeros(CodigoCedente8(), oito ? 8 : 12));
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// Static and exact in its comparison: a wallet other than CR, SR or DE, CS among them, gives 11.
// LerRetorno400 holds the inverse mapping and must change with it.
int TZOVaCaixaEconomicaSICOB::RetornaCodCarteira(std::string_view carteira)
{
    if (carteira == "CR")
        return 12;
    if (carteira == "SR")
        return 14;
    if (carteira == "DE")
        return 41;
    return 11;
}

std::string TZOVaCaixaEconomicaSICOB::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // The hyphen belongs to the printed form; the remittance writers join or place number and
    // digit themselves.
    return FormataNossoNumero(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TZOVaTitulo &t) const
{
    // The operation is the first three of the last eleven characters, or the first three of a code
    // that is not longer than that. Agency "01234" with code "87000001234" gives
    // "1234.870.00001234-" and the digit. The CNAB 400 records strip the punctuation and count on
    // 4 + 3 + 8 + 1 = 16 digits for their 16-place field.
    const std::string &k = Cedente().CodigoCedente;
    const std::string operacao =
        k.size() > 11 ? k.substr(k.size() - 11, 3) : k.substr(0, std::min<size_t>(3, k.size()));
    return Ultimos(Cedente().Agencia(), 4) + "." + operacao + "." + CodigoCedente8() + "-" + CalcularDVCedente(t, true);
}

std::string TZOVaCaixaEconomicaSICOB::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const std::string n = FormataNossoNumero(t);
    const std::string k = CnabZeros(Ultimos(Cedente().CodigoCedente, 11), 11);
    const std::string agencia = Ultimos(Cedente().Agencia(), 4);
    // Both forms fill the 25 places of the free field. A 10-digit number gives 10 + 4 agency + 11
    // code digits; the 15-digit one gives 5 + 4 + 2 + 14, where Ultimos(n, 14) leaves out the
    // leading 8.
    const std::string campo = n.size() < 12 ? n + agencia + k : Ultimos(k, 5) + agencia + "87" + Ultimos(n, 14);
    return MontarCodigoBarrasComCampoLivre(t, campo);
}

// ----- code tables ----------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaCaixaEconomicaSICOB::CodOcorrenciaToTipo(int codigo) const
{
    // Any layout other than c240 uses the CNAB 400 table. Code 2 shows why this matters: it is
    // toRetornoRegistroConfirmado in one and toRetornoBaixado in the other. An unknown code gives
    // toTipoOcorrenciaNenhum, not an error.
    const bool e240 = Boleto().LayoutRemessa == c240;
    return ZOVaProcurarTipo(e240 ? std::span<const TZOVaCodigoTipo>(kRetorno240) : kRetorno400, codigo)
        .value_or(toTipoOcorrenciaNenhum);
}

std::string TZOVaCaixaEconomicaSICOB::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const bool e240 = Boleto().LayoutRemessa == c240;
    // A type may exist in one layout only: toRetornoTituloEmSer is "20" under CNAB 400 and an
    // empty string under CNAB 240. Callers have to expect the empty result, as
    // TipoOcorrenciaToDescricao does.
    const auto c = ZOVaProcurarCodigo(e240 ? std::span<const TZOVaCodigoTipo>(kRetorno240) : kRetorno400, t);
    return c ? CnabZeros(*c, 2) : std::string();
}

std::string TZOVaCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const std::string cod = TipoOCorrenciaToCod(t);
    if (cod.empty())
        return {};
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The code came from the table of the current layout, so the text has to come from the same
    // layout; crossing them would pair, for example, code 6 with the wrong description.
    const char *texto =
        ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, StrToIntDef(cod, 0));
    return texto ? texto : "";
}

std::string TZOVaCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    const char *texto = nullptr;
    // A reason number means nothing without its occurrence: 4 is a wallet transfer for a
    // rejection, electronic clearing for a settlement and the protest fee for a fee debit. Other
    // occurrences, and numbers missing from the chosen table, give an empty string.
    switch (t)
    {
    case toRetornoAlteracaoOutrosDadosRejeitada:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao, motivo); break;
    case toRetornoBaixado:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: texto = ZOVaProcurarTexto(kLiquidacao, motivo); break;
    case toRetornoDebitoTarifas: texto = ZOVaProcurarTexto(kTarifas, motivo); break;
    default: break;
    }
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Mirrors the writers, which send movement 01 for a type they have no code for: code 1 is not
    // in the table and comes back as toRemessaRegistrar.
    return ZOVaProcurarTipo(kRemessaParaTipo, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 240 -------------------------------------------------------------------------------------------------

std::string TZOVaCaixaEconomicaSICOB::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    // CalcularDVCedente wants a title but does not read it, so which one is passed makes no
    // difference. Taking the first still requires the list to hold at least one title when the
    // header is built.
    const TZOVaTitulo &primeiro = Boleto().ListadeBoletos[0];
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string agencia = CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 5);
    const std::string agencia4 = CnabZeros(OnlyNumber(Ultimos(c.Agencia(), 4)), 4);
    std::string codigo11 = c.CodigoCedente.substr(0, std::min<size_t>(11, c.CodigoCedente.size()));
    // Filled with zeros on the right, unlike the account below, which is filled on the left:
    // "87000123" becomes "87000123000".
    codigo11.append(11 - codigo11.size(), '0');
    const std::string conta = CnabZeros(CodigoCedente8(), 12);
    const std::string dvAgencia = CalcularDVCedente(primeiro, true);
    const std::string dvConta = CalcularDVCedente(primeiro, false);
    const std::string dvAgCD = CalcularDVAgCD(true);
    const TDateTime agora = Hoje();
    // The issuer's identification, the same in both records but for the width of the CNPJ/CPF.
    const auto identificacao = [&](TZOVaRegistroCNAB &r, size_t larguraInscricao) {
        // Both records have written 17 positions before this block, so it starts at 018 in each.
        // It takes 85 positions with the 14-digit CNPJ/CPF of the file header and 86 with the
        // 15-digit one of the batch header; everything after it in the batch header is shifted by
        // one.
        r.Texto(inscricao)
            .Zeros(OnlyNumber(c.CNPJCPF()), larguraInscricao)
            .Texto(agencia4)
            .Texto(codigo11)
            .Texto(dvAgencia)
            .Espacos(4)
            .Texto(agencia)
            .Zeros(c.AgenciaDigito, 1)
            .Texto(conta)
            .Texto(dvConta)
            .Texto(dvAgCD)
            .Brancos(c.Nome, 30);
    };

    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3).Texto("0000").Texto("0").Espacos(9);
    identificacao(arq, 14);
    // The "1" falls at position 143 and marks a remittance; LerRetorno240 demands "2" in the same
    // place. The literal further on depends on Homologacao, so a file made in test mode announces
    // itself as REMESSA-TESTE.
    arq.Brancos("CAIXA ECONOMICA FEDERAL", 40)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Texto("030")
        .Repete('0', 5)
        .Espacos(20)
        .Brancos(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20)
        .Espacos(29);

    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3).Texto("0001").Texto("1").Texto("R").Texto("01").Texto("00").Texto("020").Espacos(1);
    identificacao(lote, 15);
    lote.Espacos(40).Espacos(40).Zeros(numeroRemessa, 8).Data(agora, "ddmmyyyy").Texto("00000000").Espacos(33);
    // Both headers are returned as one string. GerarRegistroTrailler240 depends on this when it
    // derives the record counts from the number of entries.
    return CnabJuntar(arq, lote);
}

std::string TZOVaCaixaEconomicaSICOB::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string nossoNumero = FormataNossoNumero(t) + CalcularDigitoVerificador(t);
    // Ten digits and the check digit fill the field exactly. The 15-digit form of agreement 870
    // makes 16 and is stopped here, before any segment is written.
    if (nossoNumero.size() > 11)
        throw EZOVaBoletoException("Nosso Número " + nossoNumero + " não cabe nas 11 posições do segmento P");
    const std::string tipoPagador = s.Pessoa == pFisica ? "1" : (s.Pessoa == pJuridica ? "2" : "9");
    // A type without an entry in kRemessa240 goes out as 01. The code is repeated in all three
    // segments of the title through `inicio`.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    std::string emissao;
    switch (c.ResponEmissao)
    {
    case tbBancoEmite: emissao = "11"; break;
    case tbBancoReemite: emissao = "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    default: emissao = "22"; break; // the issuer prints (also a pre-printed form)
    }
    const bool juros = t.ValorMoraJuros > 0;
    const bool multa = t.PercentualMulta > 0;
    // With interest but no date of its own, interest starts on the day after the due date: due on
    // the 10th, charged from the 11th. Without interest the date stays empty, whatever the title
    // holds. The fine below follows the same rule.
    const TDateTime dataJuros =
        !juros ? TDateTime() : (t.DataMoraJuros.value() > 0 ? t.DataMoraJuros : IncDay(t.Vencimento(), 1));
    const TDateTime dataMulta =
        !multa ? TDateTime() : (t.DataMulta.value() > 0 ? t.DataMulta : IncDay(t.Vencimento(), 1));
    // A protest or write-off date on or before the due date counts as not given, so the terms
    // computed from it are not negative.
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa.value() != 0 && t.DataBaixa > t.Vencimento();
    const int dias = baixa ? DiasApos(t.Vencimento(), t.DataBaixa) : 0;
    // Same reasoning as DiasProtesto, for a field of three digits.
    if (dias > 999)
        throw EZOVaBoletoException("Prazo de baixa (" + std::to_string(dias) +
                                   " dias) não cabe nos 3 dígitos do arquivo da Caixa");
    // Three segments per title: the sequence follows the title's place in the list.
    const int base = IndiceTitulo(t) * 3;
    // Writes the first 17 positions common to the segments, so it has to be the first call on each
    // record. The first title in the list numbers its segments 1, 2, 3 and the second 4, 5, 6.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Zeros(fpNumero, 3).Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // The number with its digit lands at 047-057, which is where LerRetorno240 looks for it. An
    // empty SeuNumero is replaced by the document number, so the title can still be recognised.
    // Protest and write-off each write a code and a term that must agree: "1" with the days, or
    // "3" with 00 for protest and "2" with 000 for write-off.
    p.Zeros(OnlyNumber(c.Agencia()), 5)
        .Zeros(c.AgenciaDigito, 1)
        .Zeros(CodigoCedente8(), 12)
        .Texto(CalcularDVCedente(t, false))
        .Texto(CalcularDVAgCD(false))
        .Espacos(9)
        .Zeros(nossoNumero, 11)
        .Texto("1")
        .Texto("1")
        .Texto("2")
        .Texto(emissao)
        .Brancos(t.NumeroDocumento, 11)
        .Espacos(4)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Texto("0")
        .Brancos(ZOVaEspecieCaixa240(t.EspecieDoc, true), 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(juros ? "1" : "0")
        .Data(dataJuros, "ddmmyyyy")
        .Valor(t.ValorMoraJuros, 15)
        .Texto(t.ValorDesconto > 0 ? "1" : "0")
        .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(Trim(t.SeuNumero).empty() ? t.NumeroDocumento : t.SeuNumero, 25)
        .Texto(protesto ? "1" : "3")
        .Zeros(protesto ? DiasProtesto(t) : 0, 2)
        .Texto(baixa ? "1" : "2")
        .Zeros(dias, 3)
        .Texto("09")
        .Espacos(10)
        .Espacos(1);

    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    ZOVaPagadorSegmentoQ(q, s, tipoPagador)
        .Texto(tipoPagador)
        .Zeros(OnlyNumber(s.SacadoAvalista.CNPJCPF), 15)
        .Brancos(s.SacadoAvalista.NomeAvalista, 40)
        .Espacos(3)
        .Espacos(20)
        .Espacos(8);

    TZOVaRegistroCNAB r(240);
    inicio(r, 3, "R");
    // Written even when there is no fine, with "0", an empty date and zeros, because the numbering
    // and the trailers count three segments per title. PercentualMulta serves both kinds of fine:
    // a rate of 2.00 and a fixed 2.00 both write 200 in the value field, and only the code "1" or
    // "2" tells them apart.
    r.Espacos(48)
        .Texto(!multa             ? "0"
               : t.MultaValorFixo ? "1"
                                  : "2")
        .Data(dataMulta, "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Espacos(40)
        .Espacos(40)
        .Espacos(61);
    return CnabJuntar(p, q, r);
}

std::string TZOVaCaixaEconomicaSICOB::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The sums read the list as one entry for the two headers and one per title with its three
    // segments. The batch then has 3(m - 1) segments plus its header and trailer, 3m - 1, and the
    // file two more. One title gives m = 2, a batch of 5 and a file of 7. An extra entry in the
    // list before this call would falsify both.
    const int64_t m = int64_t(aRemessa.Count());
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("5")
        .Espacos(9)
        .Zeros(3 * m - 1, 6)
        .Repete('0', 6)
        .Repete('0', 17)
        .Espacos(6)
        .Espacos(17)
        .Repete('0', 6)
        .Repete('0', 17)
        .Espacos(6)
        .Espacos(17)
        .Espacos(8)
        .Espacos(117);
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, 3 * m + 1, "      ");
    return CnabJuntar(lote, arq);
}

void TZOVaCaixaEconomicaSICOB::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = ZOVaLinhaCaixa(aRetorno, 0);
    if (CnabCopy(h, 143, 1) != "2")
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &lote = ZOVaLinhaCaixa(aRetorno, 1);
    // These positions match the header written above: agency at 053-057, and the account's last
    // eight of the twelve places at 059-070.
    const std::string agencia = CnabLerTexto(h, 53, 5);
    const std::string conta = CnabLerTexto(h, 63, 8);
    const std::string contaDigito = CnabCopy(h, 72, 1);
    const std::string nome = CnabLerTexto(h, 73, 30);
    b.DataArquivo = CnabLerData(h, 144, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    // The credit date stands in the batch header, not the file header, at the place where the
    // remittance writes eight zeros.
    b.DataCreditoLanc = CnabLerData(lote, 200, 8);
    // 1 means a person; any other value is treated as a company. The type also decides how the
    // document is cut out of its 15 places: 020-033 for a CNPJ, 023-033 for a CPF, in both cases
    // the right end of the field.
    ced.TipoInscricao = CnabLerNumero(lote, 18, 1) == 1 ? pFisica : pJuridica;
    const std::string cnpjcpf = ced.TipoInscricao == pJuridica ? Trim(Ultimos(CnabCopy(lote, 19, 15), 14))
                                                               : Trim(Ultimos(CnabCopy(lote, 23, 11), 11));
    // Compares the file with the configured beneficiary, so it has to run before the block below
    // replaces that beneficiary; afterwards the file would be compared with itself.
    ValidarDadosRetorno(agencia, conta, cnpjcpf, false);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = "0";
        ced.setConta(conta);
        ced.ContaDigito = contaDigito;
    }

    // The first function fills a title from its segment T line, the second adds what segment U
    // says about it.
    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // The file gives no wallet: the ten positions of the number are kept as the bank wrote them.
            t.setNossoNumero(CnabCopy(l, 47, 10));
            // FEBRABAN segment T: the document number at 059-073, the issuer's own identification at 106-130.
            t.NumeroDocumento = CnabCopy(l, 59, 11);
            t.SeuNumero = CnabCopy(l, 106, 25);
            // A due date that reads as zero does not overwrite the one the title already has.
            if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                t.setVencimento(d);
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            const std::string motivo = CnabCopy(l, 214, 2);
            // "00" stands for no reason and adds nothing. Otherwise code and text are added
            // together, even when the text is empty, so one index serves both lists. The
            // occurrence must have been read first, as it selects the table of reasons.
            if (Trim(motivo) != "00")
            {
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(CnabLerInt(l, 214, 2))));
            }
        },
        [&](TZOVaTitulo &t, const std::string &l) {
            // ValorRecebido is set after the shared reader so that the amount at 078-092 is the
            // one that remains.
            LerValoresSegmentoU(t, l);
            t.ValorRecebido = CnabLerValor(l, 78, 15);
        },
        {.soDetalhes = false});
}

// ----- CNAB 400 -------------------------------------------------------------------------------------------------

void TZOVaCaixaEconomicaSICOB::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The issuer field takes the digits of MontarCampoCodigoCedente for the first title, so this
    // header too needs a list that is not empty.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Zeros(OnlyNumber(MontarCampoCodigoCedente(Boleto().ListadeBoletos[0])), 16)
        .Espacos(4)
        .Brancos(c.Nome, 30)
        .Zeros(fpNumero, 3)
        .Brancos("C ECON FEDERAL", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(289)
        .Zeros(numeroRemessa, 5)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaCaixaEconomicaSICOB::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const int carteira = RetornaCodCarteira(t.Carteira());
    std::string nossoNumero(20, '0'), digito = " ";
    // Wallet 11 goes out with ten zeros and a blank digit, and so does wallet 12 unless the issuer
    // prints the boleto. SR (14) and DE (41) always send their own number.
    if (carteira != 11 && !(carteira == 12 && c.ResponEmissao != tbCliEmite))
    {
        nossoNumero = FormataNossoNumero(t);
        digito = CalcularDigitoVerificador(t);
        // Raises for the 15-digit form of agreement 870. Without this test the substr(0, 10) below
        // would silently send only the first ten digits.
        if (nossoNumero.size() > 10)
            throw EZOVaBoletoException("Nosso Número " + nossoNumero + " não cabe nas 10 posições do CNAB 400");
    }
    // The date is sent only along with an interest amount; unlike segment P, a missing date is not
    // replaced by the day after the due date.
    const TDateTime juros = t.ValorMoraJuros > 0 && t.DataMoraJuros.value() >= 0.00125 ? t.DataMoraJuros : TDateTime();
    // Looked up by type, so the repeated 10 in kRemessa400 does no harm here; a type without an
    // entry is sent as 01.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa400, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    std::string especie = "00";
    for (const auto &[sigla, codigo] : kEspecies400)
        if (t.EspecieDoc == sigla)
            especie = codigo;
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    // Without a protest after the due date the first instruction is 07; the title keeps its own.
    const std::string instrucao1 = protesto ? t.Instrucao1 : std::string("07");
    std::string desconto = "000000";
    // No discount writes six zeros. A discount dated up to the first day of 2000, which includes a
    // date left at zero, writes "777777" instead of a date, and a later one writes its own day,
    // month and year.
    if (t.ValorDesconto > 0)
        desconto = t.DataDesconto <= EncodeDate(2000, 1, 1) ? "777777" : CnabData(t.DataDesconto, "ddmmyy");
    const int64_t multa = ZOVaMultaCentavosCaixa(t);

    TZOVaRegistroCNAB r(400);
    // The agreement's length decides the record type, more than six characters giving "7";
    // LerRetorno400 accepts either type. The sequence number at the end is the entries already in
    // the list plus one, so with the header in place the first title is 000002.
    r.Texto(Trim(c.Convenio).size() > 6 ? "7" : "1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Zeros(OnlyNumber(MontarCampoCodigoCedente(t)), 16)
        .Espacos(2)
        .Texto("00")
        .Brancos(t.SeuNumero, 25)
        .BrancosEsq(nossoNumero.substr(0, 10), 10)
        .Texto(digito)
        .Espacos(3)
        .Brancos(t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string(), 30)
        .Zeros(carteira, 2)
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("104")
        .Texto("00000")
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Zeros(instrucao1, 2)
        .Zeros(t.Instrucao2, 2)
        .Valor(t.ValorMoraJuros, 13)
        .Texto(desconto)
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13);
    // Starts at position 219, so the fields before it must add up to exactly 218 positions; the
    // fields after it continue at 352.
    ZOVaPagador400Caixa(r, s, false)
        .Data(juros, "ddmmyy")
        .Zeros(multa, 10)
        .Brancos(s.NomeSacado, 22)
        .Texto("00")
        .Zeros(protesto ? DiasProtesto(t) : 0, 2)
        .Texto("1")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaCaixaEconomicaSICOB::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    // Passes the places that belong to this layout: file number at 101-107 and account at 032-039.
    // The function below runs only when the beneficiary is taken from the file, and adds the
    // digits on both sides of the account and the code at 150-156.
    ZOVaHeaderRetornoCaixa400(*this, aRetorno, {101, 7}, {32, 8}, false,
                              [](TZOVaCedente &ced, const std::string &h, const std::string &conta) {
                                  ced.AgenciaDigito = CnabCopy(h, 31, 1);
                                  ced.setConta(conta);
                                  ced.ContaDigito = CnabCopy(h, 40, 1);
                                  ced.CodigoCedente = CnabCopy(h, 150, 7);
                              });

    b.ListadeBoletos.Clear();
    // Starts after the header and stops before the last line, the trailer. With the addition on
    // the left, an empty list or one with only a header makes no pass at all.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Keeps only the two detail types the writer produces, and tests before a title is
        // created, so other lines leave no empty title in the list.
        if (!l.starts_with('7') && !l.starts_with('1'))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        // The file has the wallet's code; the title keeps the wallet's name, which the writers understand.
        const int64_t codigoCarteira = CnabLerNumero(l, 107, 2);
        // The inverse of RetornaCodCarteira. Code 11 and codes it does not know become CS, which
        // goes back to 11 if the title is sent again.
        t.setCarteira(codigoCarteira == 12 ? "CR" : codigoCarteira == 14 ? "SR" : codigoCarteira == 41 ? "DE" : "CS");
        t.SeuNumero = CnabCopy(l, 39, 25);
        // 063-072 hold the number, 073 its check digit.
        t.setNossoNumero(CnabCopy(l, 63, 10));
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.ValorDespesaCobranca = CnabLerValor(l, 182, 7);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        if (CnabLerNumero(l, 176, 6) != 0)
            t.DataCredito = CnabLerData(l, 294, 6);
        // Reasons are taken for occurrences 02 to 10 only. As in the CNAB 240 reader, code and
        // text are added as a pair, and the text may be empty when the occurrence has no table of
        // reasons.
        if (const int64_t codigo = CnabLerNumero(l, 109, 2); codigo >= 2 && codigo <= 10)
        {
            t.MotivoRejeicaoComando.Add(CnabCopy(l, 87, 2));
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(CnabLerNumero(l, 87, 2))));
        }
    }
}
