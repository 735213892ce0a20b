// ZOVaBancoUnicredRS.cpp - Unicred RS (091), CNAB 400 and CNAB 240 layouts.
#include "boleto/banks/ZOVaBancoUnicredRS.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaBancoBrasil.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrences (CNAB 400 109-110, segment T 016-017), the same in both layouts.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
};

// Holds a text for each code of kRetorno. A code added there needs a row here as well, because
// TipoOcorrenciaToDescricao builds a string straight from the search result, and that result is
// null for a code not found.
constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação Normal"},
    {9, "09-Baixado Automaticamente via Arquivo"},
    {10, "10-Baixado conforme instruções da Agência"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidação em Cartório"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {24, "24-Entrada rejeitada por CEP Irregular"},
    {27, "27-Baixa Rejeitada"},
    {30, "30-Alteração de Outros Dados Rejeitados"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação Pedido Alteração Outros Dados"},
};

// Remittance instructions of the detail (CNAB 400 109-110, segment P 016-017); any other occurrence is "01".
constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {45, toRemessaPedidoNegativacao},
    {46, toRemessaExcluirNegativacaoBaixar},
    {47, toRemessaExcluirNegativacaoManterEmCarteira},
};

// The codes part from the CNAB 400 ones in places: cancelling a protest is 11 here and 19 there,
// cancelling it with write-off 25 and 18. toRemessaNaoProtestar, toRemessaOutrasOcorrencias,
// toRemessaAlterarNumeroControle and the three negativação instructions have no row, so in CNAB
// 240 they go as "01".
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {25, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaAlterarControleParticipante},
    {23, toRemessaAlterarDadosPagador},
};

// Rejection reasons by layout and occurrence (the bank's manual). A null text is FEBRABAN's for the code.
struct TMotivoUnicred
{
    // The layout the row belongs to. The search matches it along with the occurrence, so a reason
    // valid in both layouts needs two rows.
    bool e240;
    TZOVaTipoOcorrencia tipo;
    int codigo;
    // A text given here wins over FEBRABAN's, which lets one code mean different things by
    // occurrence.
    const char *texto;
};

// The same code can stand under several occurrences: in CNAB 400, 15 is a payment by cheque under
// toRetornoLiquidado, but takes FEBRABAN's text under toRetornoBaixaRejeitada. Rows may stand in
// any order; should two share layout, occurrence and code, the first with a text answers. The
// first row for an occurrence in CNAB 240 also changes how its unlisted codes are answered, from
// an empty text to the general one.
constexpr TMotivoUnicred kMotivos[] = {
    // CNAB 240
    {true, toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {true, toRetornoRegistroRecusado, 1, "01 - Código do Banco Inválido"},
    {true, toRetornoRegistroRecusado, 4, nullptr},
    {true, toRetornoRegistroRecusado, 5, nullptr},
    {true, toRetornoRegistroRecusado, 6, nullptr},
    {true, toRetornoRegistroRecusado, 7, nullptr},
    {true, toRetornoRegistroRecusado, 8, nullptr},
    {true, toRetornoRegistroRecusado, 9, nullptr},
    {true, toRetornoRegistroRecusado, 10, nullptr},
    {true, toRetornoRegistroRecusado, 12, nullptr},
    {true, toRetornoRegistroRecusado, 15, "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {true, toRetornoRegistroRecusado, 16, nullptr},
    {true, toRetornoRegistroRecusado, 17, nullptr},
    {true, toRetornoRegistroRecusado, 18, nullptr},
    {true, toRetornoRegistroRecusado, 20, nullptr},
    {true, toRetornoRegistroRecusado, 24, nullptr},
    {true, toRetornoRegistroRecusado, 25, nullptr},
    {true, toRetornoRegistroRecusado, 26, nullptr},
    {true, toRetornoRegistroRecusado, 27, nullptr},
    {true, toRetornoRegistroRecusado, 28, nullptr},
    {true, toRetornoRegistroRecusado, 29, nullptr},
    {true, toRetornoRegistroRecusado, 30, nullptr},
    {true, toRetornoRegistroRecusado, 33, nullptr},
    {true, toRetornoRegistroRecusado, 34, nullptr},
    {true, toRetornoRegistroRecusado, 37, nullptr},
    {true, toRetornoRegistroRecusado, 38, nullptr},
    {true, toRetornoRegistroRecusado, 39, nullptr},
    {true, toRetornoRegistroRecusado, 40, nullptr},
    {true, toRetornoRegistroRecusado, 41, nullptr},
    {true, toRetornoRegistroRecusado, 45, nullptr},
    {true, toRetornoRegistroRecusado, 46, nullptr},
    {true, toRetornoRegistroRecusado, 47, nullptr},
    {true, toRetornoRegistroRecusado, 48, nullptr},
    {true, toRetornoRegistroRecusado, 52, nullptr},
    {true, toRetornoRegistroRecusado, 57, nullptr},
    {true, toRetornoRegistroRecusado, 58, nullptr},
    {true, toRetornoRegistroRecusado, 59, nullptr},
    {true, toRetornoRegistroRecusado, 60, nullptr},
    {true, toRetornoRegistroRecusado, 63, nullptr},
    {true, toRetornoRegistroRecusado, 79, "79-Data de juros de mora invalida"},
    {true, toRetornoRegistroRecusado, 80, "80-Data do desconto invalida"},
    {true, toRetornoRegistroRecusado, 86, "86-Seu numero invalido"},
    // CNAB 400
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 1, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 4, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 5, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 8, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 15, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 16, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 17, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 18, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 24, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 29, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 30, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 31, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 33, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 34, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 38, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 39, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 40, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 42, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 60, nullptr},
    {false, toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Titulo com pagamento vinculado"},
    {false, toRetornoBaixadoInstAgencia, 0, "00-Baixado comandada"},
    {false, toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {false, toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
    {false, toRetornoBaixaRejeitada, 4, nullptr},
    {false, toRetornoBaixaRejeitada, 7, nullptr},
    {false, toRetornoBaixaRejeitada, 8, nullptr},
    {false, toRetornoBaixaRejeitada, 10, nullptr},
    {false, toRetornoBaixaRejeitada, 15, nullptr},
    {false, toRetornoBaixaRejeitada, 40, nullptr},
    {false, toRetornoBaixaRejeitada, 60, nullptr},
    {false, toRetornoBaixaRejeitada, 77, "77-Transferencia para desconto nao permitida para a carteira do titulo"},
    {false, toRetornoBaixaRejeitada, 85, "85-Titulo com pagamento vinculado"},
    {false, toRetornoEntradaRejeitaCEPIrregular, 0, "00-CEP invalido"},
    {false, toRetornoInstrucaoRejeitada, 1, nullptr},
    {false, toRetornoInstrucaoRejeitada, 2, nullptr},
    {false, toRetornoInstrucaoRejeitada, 4, nullptr},
    {false, toRetornoInstrucaoRejeitada, 5, nullptr},
    {false, toRetornoInstrucaoRejeitada, 7, nullptr},
    {false, toRetornoInstrucaoRejeitada, 8, nullptr},
    {false, toRetornoInstrucaoRejeitada, 10, nullptr},
    {false, toRetornoInstrucaoRejeitada, 15, nullptr},
    {false, toRetornoInstrucaoRejeitada, 16, nullptr},
    {false, toRetornoInstrucaoRejeitada, 17, nullptr},
    {false, toRetornoInstrucaoRejeitada, 18, nullptr},
    {false, toRetornoInstrucaoRejeitada, 20, nullptr},
    {false, toRetornoInstrucaoRejeitada, 21, nullptr},
    {false, toRetornoInstrucaoRejeitada, 22, nullptr},
    {false, toRetornoInstrucaoRejeitada, 24, nullptr},
    {false, toRetornoInstrucaoRejeitada, 28, nullptr},
    {false, toRetornoInstrucaoRejeitada, 29, nullptr},
    {false, toRetornoInstrucaoRejeitada, 30, nullptr},
    {false, toRetornoInstrucaoRejeitada, 31, nullptr},
    {false, toRetornoInstrucaoRejeitada, 33, nullptr},
    {false, toRetornoInstrucaoRejeitada, 34, nullptr},
    {false, toRetornoInstrucaoRejeitada, 36, nullptr},
    {false, toRetornoInstrucaoRejeitada, 38, nullptr},
    {false, toRetornoInstrucaoRejeitada, 39, nullptr},
    {false, toRetornoInstrucaoRejeitada, 40, nullptr},
    {false, toRetornoInstrucaoRejeitada, 41, nullptr},
    {false, toRetornoInstrucaoRejeitada, 42, nullptr},
    {false, toRetornoInstrucaoRejeitada, 45, nullptr},
    {false, toRetornoInstrucaoRejeitada, 46, nullptr},
    {false, toRetornoInstrucaoRejeitada, 47, nullptr},
    {false, toRetornoInstrucaoRejeitada, 48, nullptr},
    {false, toRetornoInstrucaoRejeitada, 60, nullptr},
    {false, toRetornoInstrucaoRejeitada, 85, "85-Titulo com pagamento vinculado"},
    {false, toRetornoInstrucaoRejeitada, 86, "86-Seu numero invalido"},
    {false, toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {false, toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {false, toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
    {false, toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {false, toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    {false, toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {false, toRetornoRegistroRecusado, 2, nullptr},
    {false, toRetornoRegistroRecusado, 3, nullptr},
    {false, toRetornoRegistroRecusado, 4, nullptr},
    {false, toRetornoRegistroRecusado, 5, nullptr},
    {false, toRetornoRegistroRecusado, 7, nullptr},
    {false, toRetornoRegistroRecusado, 8, nullptr},
    {false, toRetornoRegistroRecusado, 9, nullptr},
    {false, toRetornoRegistroRecusado, 10, nullptr},
    {false, toRetornoRegistroRecusado, 16, nullptr},
    {false, toRetornoRegistroRecusado, 18, nullptr},
    {false, toRetornoRegistroRecusado, 20, nullptr},
    {false, toRetornoRegistroRecusado, 21, nullptr},
    {false, toRetornoRegistroRecusado, 22, nullptr},
    {false, toRetornoRegistroRecusado, 24, nullptr},
    {false, toRetornoRegistroRecusado, 38, nullptr},
    {false, toRetornoRegistroRecusado, 44, "44-Codigo da moeda invalido"},
    {false, toRetornoRegistroRecusado, 45, nullptr},
    {false, toRetornoRegistroRecusado, 46, nullptr},
    {false, toRetornoRegistroRecusado, 47, nullptr},
    {false, toRetornoRegistroRecusado, 48, nullptr},
    {false, toRetornoRegistroRecusado, 63, nullptr},
};

// FEBRABAN's texts of the codes its CNAB 240 reason table lists beyond 67.
constexpr TZOVaCodigoTexto kFebrabanAlem[] = {
    {77, "77-Transferencia para desconto nao permitida para a carteira do titulo"},
    {85, "85-Titulo com pagamento vinculado"},
    {86, "86-Seu numero invalido"},
};

} // namespace

// TZOVaBancoUnicredES builds on these values and replaces number, digit, account and carteira
// sizes, movement parameter and final multiplier. Whatever it does not replace holds for both
// banks.
TZOVaBancoUnicredRS::TZOVaBancoUnicredRS(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 91;
    fpDigito = 4;
    fpNome = "UNICRED";
    // Also the width TZOVaBancoUnicredES::LerRetorno400 cuts from the return line, so another
    // value here changes what is read there.
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    // The carteira counts as three digits, though the nosso número and segment P carry only its
    // last two, by Carteira2.
    fpTamanhoCarteira = 3;
    fpCodParametroMovimento = "113";
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoUnicredRS::Carteira2(const TZOVaTitulo &t) const
{
    // Filling to three positions first makes the cut work for short and long forms alike: "21" and
    // "021" both give "21", and "9" becomes "009" and then "09".
    return CnabZeros(Trim(t.Carteira()), 3).substr(1, 2);
}

// The text the check digit covers, carteira first: carteira 21 and number 0000000123 give
// "210000000123". TZOVaBancoUnicredES overrides it to leave the carteira out.
std::string TZOVaBancoUnicredRS::DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const
{
    return Carteira2(t) + t.NossoNumero();
}

// Only reads what the last calculation left in fpModulo, so its answer means something only right
// after that calculation.
std::string TZOVaBancoUnicredRS::ConverterDigitoModuloFinal() const
{
    // Remainders 0 and 1 both give 0.
    return std::to_string(fpModulo.ModuloFinal() == 1 ? 0 : fpModulo.DigitoFinal());
}

// Agency, account with digit, nosso número and check digit take 4, 10, 10 and 1 positions, the 25
// of a boleto's free field. Account 12345 with digit 6 goes as 0000123456. TZOVaBancoUnicredES
// does not override it, so its barcode has the same form.
std::string TZOVaBancoUnicredRS::DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Account and digit in ten positions: a longer account is refused, not cut.
    return CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
           CnabIdentificador("Conta", c.Conta() + c.ContaDigito, 10) +
           CnabIdentificador("Nosso Número", t.NossoNumero(), 10) + CalcularDigitoVerificador(t);
}

// The printed form, such as 21/0000000123-D, with D for the check digit. The number is shown as
// the title holds it, without filling.
std::string TZOVaBancoUnicredRS::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return Carteira2(t) + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoUnicredRS::DefineCodigoMoraJuros(const TZOVaTitulo &t) const
{
    // The choice goes by the code alone, not by the amount. Codes without a case, cjValorMensal
    // among them, go as exempt.
    switch (t.CodigoMoraJuros)
    {
    case cjValorDia: return "1";
    case cjTaxaMensal: return "2";
    case cjTaxaDiaria: return "4";
    default: return "5"; // exempt
    }
}

std::string TZOVaBancoUnicredRS::DefineCodigoDesconto(const TZOVaTitulo &t) const
{
    // Only a fixed amount counts as a discount; the other codes go as "0", no discount.
    return t.CodigoDesconto == cdValorFixo ? "1" : "0";
}

std::string TZOVaBancoUnicredRS::DefineCodigoMulta(const TZOVaTitulo &t) const
{
    // Says only how the fine is expressed, not whether there is one: a title without a fine gets
    // "2" too. GerarRegistroTransacao240 therefore tests PercentualMulta before it writes the
    // code.
    return t.MultaValorFixo ? "1" : "2";
}

std::string TZOVaBancoUnicredRS::DefineCodBeneficiarioHeader() const
{
    return Cedente().CodigoCedente;
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoUnicredRS::CodOcorrenciaToTipo(int codigo) const
{
    // A code missing from the table is not an error: 99, for instance, becomes
    // toRetornoOutrasOcorrencias.
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoUnicredRS::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The code is two digits wide, so toRetornoLiquidado gives "06". A type without a row gives
    // "02".
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(2), 2);
}

std::string TZOVaBancoUnicredRS::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from type to code and from code to text. TipoOCorrenciaToCod answers with a code of
    // kRetorno or with "02", and kTexto has a row for each of them, so the search finds a text.
    return ZOVaProcurarTexto(kTexto, int(CnabNumero(TipoOCorrenciaToCod(t))));
}

// Looks for the row of layout, occurrence and code, takes its own text, then FEBRABAN's, and ends
// in the general answer. Reason 79 of a refused entry in CNAB 240 gives its own text, 99 of the
// same occurrence goes to ZOVaOutrosMotivos, and reason 15 of toRetornoLiquidado gives an empty
// text in CNAB 240 but "15-Titulo pago com cheque" in CNAB 400.
std::string TZOVaBancoUnicredRS::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // The layout comes from LayoutRemessa, also when the reason was read from a return, so it has
    // to match the file being read.
    const bool e240 = Boleto().LayoutRemessa == c240;
    bool listada = false; // an occurrence the table lists
    for (const TMotivoUnicred &m : kMotivos)
    {
        if (m.e240 != e240 || m.tipo != t)
            continue;
        // Set before the code is compared, so that an occurrence with rows counts as listed even
        // when this reason has none.
        listada = true;
        if (m.codigo != motivo)
            continue;
        if (m.texto)
            return m.texto;
        // A row without a text borrows the one Banco do Brasil's class keeps for refused CNAB 240
        // entries, whatever the layout or occurrence of the row. When no text is found, the loop
        // runs on and the lines after it answer.
        if (const char *f = TZOVaBancoBrasil::TextoMotivo(TZOVaBancoBrasil::TListaMotivos::EntradaRejeitada240, motivo))
            return f;
        if (const char *f = ZOVaProcurarTexto(kFebrabanAlem, motivo))
            return f;
    }
    // The CNAB 240 table answers only the occurrences it lists.
    if (e240 && !listada)
        return "";
    // Reached for a code unknown under a listed occurrence, and in CNAB 400 also for occurrences
    // without rows, such as toRetornoVencimentoAlterado.
    return ZOVaOutrosMotivos(motivo);
}

TZOVaTipoOcorrencia TZOVaBancoUnicredRS::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // This direction reads Bradesco's table, not kRemessa400 or kRemessa240, so a change to those
    // two only affects what is written. An unknown code becomes toRemessaRegistrar.
    return ZOVaProcurarTipo(ZOVaInstrucoesRemessaBradesco(), codigo).value_or(toRemessaRegistrar);
}

// The layout picks the table, so toRemessaCancelarInstrucaoProtesto goes as "11" in CNAB 240 and
// as "19" in CNAB 400. The detail writers of both Unicred classes take their instruction from
// here.
std::string TZOVaBancoUnicredRS::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const
{
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The two tables are arrays of different lengths, which a conditional expression cannot join;
    // naming the span type on one side makes the other convert to it.
    return CnabZeros(
        ZOVaProcurarCodigo(e240 ? std::span<const TZOVaCodigoTipo>(kRemessa240) : kRemessa400, t).value_or(1), 2);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoUnicredRS::UmDigito(std::string_view campo, std::string_view valor)
{
    // Refused rather than cut, because a lost character would send a wrong digit, and an extra one
    // would shift the fields after it. "12" throws, with the field's name in the message.
    if (valor.size() > 1)
        throw EZOVaBoletoException(std::string(campo) + " deve ter uma posição: " + std::string(valor));
    // An empty digit becomes one blank, so the field keeps its width. Letters such as X pass.
    return CnabBrancos(valor, 1);
}

// Writes the optional message record of a title. It takes the number and digit that the detail has
// already worked out, so both records carry the same ones.
void TZOVaBancoUnicredRS::AdicionarMensagem400(const TZOVaTitulo &t, std::string_view nossoNumero,
                                               std::string_view digito, TStringList &aRemessa) const
{
    // A title with no message line, or with just one, adds no record.
    if (t.Mensagem.Count() < 2)
        return;
    const TZOVaCedente &c = Cedente();
    // Three, five, seven and one positions: the same sixteen characters the detail carries at
    // 22-37. A change to one of the two places has to be made in the other.
    const std::string empresa =
        CnabZeros(CnabNumero(t.Carteira()), 3) + CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 5) +
        CnabIdentificador("Conta", OnlyNumber(c.Conta()), 7) + UmDigito("Dígito da conta", c.ContaDigito);
    // The count passed already includes the detail of the title, so the call has to come after
    // that line was added.
    aRemessa.Add(ZOVaMensagem400(t, empresa, nossoNumero, digito, true, aRemessa.Count()));
}

// Checks the title and works out the shared values, then fills the 400 positions from left to
// right and adds the line, followed by the message record. The record is built apart from
// aRemessa, so a value refused before the first Add leaves no half-written title in the file.
void TZOVaBancoUnicredRS::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    std::string nn, dv;
    // Fills nn and dv. They go into the record twice, joined and zero-filled to fifteen positions
    // at 68-82, then apart at 193-202 and 203.
    ValidaNossoNumeroResponsavel(nn, dv, t);
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // Agency, account and digit appear twice in the record, so they are made once. A value too
    // long for its field is refused here, before any of the record is written.
    const std::string agencia = CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 5);
    // Seven positions, as in the second place of the account; the first place fills the same text
    // with zeros to twelve.
    const std::string conta = CnabIdentificador("Conta", OnlyNumber(c.Conta()), 7);
    const std::string digitoConta = UmDigito("Dígito da conta", c.ContaDigito);

    // The position of a field follows from the widths before it, which add up to 400 with the six
    // of the record number. A field made wider needs another made narrower, or all that follows
    // moves.
    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(agencia)
        .Texto(UmDigito("Dígito da agência", c.AgenciaDigito))
        .Zeros(conta, 12)
        .Texto(digitoConta)
        .Texto("0")
        .Zeros(CnabNumero(t.Carteira()), 3)
        .Texto(agencia)
        .Texto(conta)
        .Texto(digitoConta)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Zeros(fpNumero, 3)
        .Texto("00")
        .Identificador("Nosso Número", nn + dv, 15)
        .Valor(t.ValorDescontoAntDia, 10)
        .Texto("0")
        .Espacos(12)
        .Texto("0")
        .Espacos(2)
        .Texto(codRemessa)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 11)
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(InstrucoesProtesto(t, codRemessa))
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Identificador("Nosso Número", nn, 10)
        .Texto(dv)
        .Texto("00")
        .Valor(t.ValorAbatimento, 13)
        .Texto(DefineTipoSacado(t))
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .Brancos(CnabSemControle(s.CEP), 8)
        .Brancos(CnabSemControle(s.Cidade), 20)
        .Brancos(CnabSemControle(s.UF), 2)
        .Espacos(38)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The record number inside was taken from the count before this line was added: with three
    // lines in the file the detail is 000004.
    aRemessa.Add(r.FimMaiusculas());
    // Has to follow the detail, because the message record belongs to the title above it and takes
    // its place in the sequence from the count.
    AdicionarMensagem400(t, nn, dv, aRemessa);
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoUnicredRS::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Builds segments P and Q, and R when there is a fine, and returns them as one text. Unlike
    // the CNAB 400 writer it adds nothing to a list; its effect on the object is in the counters
    // set at the end.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    std::string nn, dv;
    ValidaNossoNumeroResponsavel(nn, dv, t);
    const std::string cod = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string multa = DefineCodigoMulta(t);
    // The cut at 19 keeps the blanks written after it, 19 less the size, from going below zero,
    // which an unsigned size would turn into a huge count.
    std::string nossoNumero = (nn + dv).substr(0, 19);
    // Zeros go on the right, so a shorter number keeps its start at 38: "12345678" with digit 9
    // becomes "12345678900". Ten digits and their check digit already make eleven and are followed
    // by eight blanks.
    if (nossoNumero.size() < 11)
        nossoNumero.append(11 - nossoNumero.size(), '0');
    // A copy, written back only when all segments are built. A throw on the way leaves the batch
    // count as it was, without a gap in the sequence.
    int seq = fpQtdRegsLote;
    // Writes the first 17 positions common to the segments, with the instruction at 16-17. Each
    // call takes the next sequence number, so the calls must follow the order of the segments in
    // the file: with a count of 4, P gets 5, Q gets 6 and R gets 7.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) -> TZOVaRegistroCNAB & {
        return r.Zeros(fpNumero, 3).Texto("00013").Zeros(int64_t(++seq), 5).Texto(segmento).Espacos(1).Texto(cod);
    };
    // Decides the amount only: a zero or negative discount goes as zeros. The discount code comes
    // from CodigoDesconto.
    const bool comDesconto = t.ValorDesconto > 0;

    // The widths add up to 240 with the 17 positions of the common start. The nosso número and the
    // blanks after it always take 19 together, which keeps the carteira at 57-58 whatever the
    // length of the number.
    TZOVaRegistroCNAB p(240);
    inicio(p, "P")
        .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Brancos(c.AgenciaDigito, 1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 12)
        .Texto(UmDigito("Dígito da conta", c.ContaDigito))
        .Texto("0")
        // Nosso número and digit at 38 (zero-filled on the right to 11): an 11-digit number takes one more position
        // of the blanks that follow, so its digit is sent too.
        .Texto(nossoNumero)
        .Espacos(19 - nossoNumero.size())
        .Texto(Carteira2(t))
        .Espacos(4)
        .Brancos(CnabSemControle(t.NumeroDocumento), 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Espacos(6)
        .Texto("N")
        .Espacos(1)
        .Texto(DefineAceite(t))
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(DefineCodigoMoraJuros(t))
        .Espacos(8)
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto(DefineCodigoDesconto(t))
        .Texto(DefineDataDesconto(t, "ddmmyyyy"))
        .Valor(comDesconto ? t.ValorDesconto : Currency(), 15)
        .Espacos(15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(DefineTipoDiasProtesto(t))
        .Identificador("Dias de protesto", std::to_string(t.DiasDeProtesto()), 2)
        .Espacos(4)
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    // Payer first, then the guarantor from 154 on. The kind of guarantor is tested in order: a
    // company gives "2", then an empty number gives "0", no guarantor, and only what is left gives
    // "1". Testing the number first would change the answer for a company without one.
    TZOVaRegistroCNAB q(240);
    inicio(q, "Q")
        .Texto(s.Pessoa == pJuridica ? "2" : "1")
        .ZerosDigitos(s.CNPJCPF, 15)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40)
        .Brancos(CnabSemControle(s.Bairro), 15)
        .ZerosDigitos(s.CEP, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Texto(a.Pessoa == pJuridica     ? "2"
               : Trim(a.CNPJCPF).empty() ? "0"
                                         : "1")
        .ZerosDigitos(a.CNPJCPF, 15)
        .Brancos(CnabSemControle(a.NomeAvalista), 40)
        .Espacos(31);

    // P and Q are joined here only when no segment follows; with a fine the text starts empty and
    // is put together once, with R.
    std::string texto = t.PercentualMulta > 0 ? std::string() : CnabJuntar(p, q);
    if (t.PercentualMulta > 0)
    {
        // A fixed fine goes as its amount in cents, a percentage with two decimals.
        const int64_t valor = multa == "1" ? ZOVaMultaCentavos(t) : CnabCentesimos(t.PercentualMulta);
        // A fine of 2% goes as 200, that is 000000000000200 at 75-89; the code at 66 tells whether
        // those digits are cents or a percentage.
        TZOVaRegistroCNAB r(240);
        inicio(r, "R").Espacos(48).Texto(multa).Espacos(8).Zeros(valor, 15).Espacos(151);
        texto = CnabJuntar(p, q, r);
    }
    // From here on nothing can refuse the title, so the three totals move together. The first
    // grows by the segments written, two or three, and the second by one for each title.
    fpQtdRegsLote = seq;
    fpQtdRegsCobranca += 1;
    // The sum is kept as a floating-point number, so the exact amount is converted before it is
    // added.
    fpVlrRegsCobranca += t.ValorDocumento().toDouble();
    return texto;
}
