// ZOVaBancoCecred.cpp - Cecred (085), CNAB 400 and CNAB 240 layouts.
#include "boleto/banks/ZOVaBancoCecred.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaRemessaComum.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Return occurrences (CNAB 400 109-110, segment T 016-017) by layout; the common rows after them.
constexpr TZOVaCodigoTipo kRetorno240[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {46, toRetornoProtestoOuSustacaoEstornado},
};

// A code may mean different things in the two layouts: 7 is a payment on account here and a
// discount instruction in kRetorno240. Rows therefore belong in the table of their layout, and in
// kRetornoComum just when both agree.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {3, toRetornoComandoRecusado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {26, toRetornoAlteracaoSeuNumero},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// None of these ten codes appears in the tables of either layout. Keep it so: a code present in
// both places would have its meaning decided by search order.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
};

// Ties the three tables together in a fixed order, 240, 400 and common. The searches take this
// object with a flag for CNAB 240, so swapping the first two would exchange the layouts without
// any compile error.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// Has a text for the same codes as kRetorno240. A row added there without one here leaves the
// occurrence with an empty description, unless kTextoComum holds the code.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Dados Rejeitada"},
    {42, "42-Confirmação da Alteração dos dados do Sacado"},
    {46, "46-Instrução para Cancelar Protesto Confirmada"},
};

// Counterpart of kRetorno400, code for code. It is kept apart from the 240 texts because the
// wording differs for the same number: 24 is "Sustar Protesto" here and a withdrawal from the
// notary's there.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {3, "03-Comando Recusado"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {10, "10-Baixa Solicitada"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de Alteração de Juros de Mora"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {26, "26-Alteração do Número do Título dado pelo Cedente"},
    {28, "28-Manutenção de titulo Vencido"},
    {31, "31-Conceder Desconto"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// Consulted when the layout's own table has no text for the code; it covers the ten codes of
// kRetornoComum.
constexpr TZOVaCodigoTexto kTextoComum[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {6, "06-Liquidação Normal"},
    {9, "09-Baixa de Título"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {17, "17–Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, "19-Confirmação de Recebimento de Instruções para Protesto"},
    {23, "23-Indicação de Encaminhamento a Cartório"},
};

// CNAB 400 instructions (109-110), both ways; both protest cancellations go as 10.
constexpr TZOVaCodigoTipo kInstrucao400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
};

// CNAB 240 movement codes (segments P, Q and R 016-017).
constexpr TZOVaCodigoTipo kMovimento240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {93, toRemessaNegativacaoSerasa},
    {94, toRemessaExcluirNegativacaoSerasa},
};

// Used by the CNAB 400 title record alone. A kind missing from this list is written there as "00";
// the CNAB 240 segment P makes its own choice between two codes.
constexpr std::pair<std::string_view, const char *> kEspecies400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
};

// The key is the pair of occurrence and reason, since a reason alone is ambiguous: 0 is "Por meio
// magnético" for a confirmed entry and "Solicitada pelo cliente" for a write-off. Rows are
// repeated for each type that shares them.
constexpr TZOVaMotivoTexto kMotivos[] = {
    {toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
    {toRetornoRegistroConfirmado, 50, "50-Sacado DDA"},
    {toRetornoBaixado, 0, "00-Solicitada pelo cliente"},
    {toRetornoBaixado, 15, "15-Protestado"},
    {toRetornoBaixado, 90, "90-Baixa automática"},
    {toRetornoBaixaSolicitada, 0, "00-Solicitada pelo cliente"},
    {toRetornoBaixaSolicitada, 15, "15-Protestado"},
    {toRetornoBaixaSolicitada, 90, "90-Baixa automática"},
    {toRetornoLiquidado, 1, "01-Liquidação normal"},
    {toRetornoLiquidado, 9, "09-Liquidação em cartório"},
    {toRetornoLiquidadoEmCartorio, 1, "01-Liquidação normal"},
    {toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório"},
    {toRetornoComandoRecusado, 1, "01-Identificação inválida"},
    {toRetornoComandoRecusado, 4, "04-Valor do desconto inválido"},
    {toRetornoComandoRecusado, 5, "05-Espécie de título inválida para carteira"},
    {toRetornoComandoRecusado, 8, "08-Valor do título/apólice inválido"},
    {toRetornoComandoRecusado, 9, "09-Data de vencimento inválida"},
    {toRetornoComandoRecusado, 18, "18-Endereço do sacado não localizado ou incompleto"},
    {toRetornoComandoRecusado, 24, "24-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, 27, "27-Nome do sacado/cedente inválido ou não informado"},
    {toRetornoComandoRecusado, 28, "28-Data do novo vencimento inválida"},
    {toRetornoComandoRecusado, 30, "30-Registro de título já liquidado"},
    {toRetornoComandoRecusado, 36, "36-Dias para fichamento de protesto inválido"},
    {toRetornoComandoRecusado, 37, "37-Data de emissão do título inválida"},
    {toRetornoComandoRecusado, 38, "38-Data do vencimento anterior a data da emissão do título"},
    {toRetornoComandoRecusado, 39, "39-Comando de alteração indevido para a carteira"},
    {toRetornoComandoRecusado, 41, "41-Abatimento não permitido"},
    {toRetornoComandoRecusado, 42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {toRetornoComandoRecusado, 52, "52-Abatimento igual ou maior que o valor do título"},
    {toRetornoComandoRecusado, 68, "68-Código/Data/Percentual de multa inválido"},
    {toRetornoComandoRecusado, 69, "69-Valor/Percentual de juros inválido"},
    {toRetornoComandoRecusado, 80, "80-Nosso número inválido"},
    {toRetornoComandoRecusado, 81, "81-Data para concessão do desconto inválida"},
    {toRetornoComandoRecusado, 82, "82-CEP do sacado inválido"},
    {toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
    {toRetornoComandoRecusado, 99, "99-Outros motivos"},
};

// A number's significant digits zero-filled to the part, refused when they do not fit.
std::string Parte(std::string_view campo, std::string_view valor, size_t largura)
{
    // Punctuation goes first, so "12.345-6" at width 8 becomes "00123456". The field name is
    // passed along to identify the value that was refused.
    return CnabIdentificador(campo, OnlyNumber(valor), largura);
}

// Protest days in two positions, never cut.
std::string DiasProtesto(const TZOVaTitulo &t)
{
    // Due on the 10th and protested on the 15th gives "05"; 100 days do not fit and are refused.
    // Callers test ComProtesto first, which makes sure there is a protest date and that the count
    // is not negative.
    return CnabIdentificador("Dias de protesto", std::to_string(DaysBetween(t.Vencimento(), t.DataProtesto())), 2);
}

bool ComProtesto(const TZOVaTitulo &t)
{
    // The protest date must be strictly after the due date. A title without one, or with both on
    // the same day, counts as having no protest.
    return t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
}

} // namespace

TZOVaBancoCecred::TZOVaBancoCecred(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    // Stored without the leading zero; the CNAB 240 records write it with three positions, giving
    // "085".
    fpNumero = 85;
    fpDigito = 1;
    fpNome = "Banco Cecred";
    // Account with digit (8) plus sequence (9), the length FormataNossoNumero produces and
    // CalcularTamMaximoNossoNumero returns.
    fpTamanhoMaximoNossoNum = 17;
    fpTamanhoConta = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    // Written as "087" in the file header and "045" in the batch header, both of CNAB 240.
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
}

// Clears the running totals the CNAB 240 methods share: segments written, R records and the sum of
// the titles. The trailer calls it once its records are built, so the next remittance does not
// inherit them.
void TZOVaBancoCecred::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    fCountRegR = 0;
    fSegmentos = 0;
    fValorTotalDocs = 0;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoCecred::FormataNossoNumero(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Account 1234 with digit 5 and number 42 give "00012345" + "000000042". The digit is joined
    // before the zeros are added, so account and digit together have to fit eight positions; a
    // longer pair is refused.
    return Parte("Conta", c.Conta() + c.ContaDigito, 8) + Parte("Nosso Número", t.NossoNumero(), 9);
}

std::string TZOVaBancoCecred::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Weights 9 down to 2 from the right; the remainder is the digit, 10 giving 1.
    fpModulo.CalculoPadrao();
    // Set after CalculoPadrao so that these weights apply to the calculation. For
    // "00012345000000042" the products add up to 150; 150 = 13 x 11 + 7, so the digit is "7".
    fpModulo.setMultiplicadorInicial(9);
    fpModulo.setMultiplicadorFinal(2);
    fpModulo.setDocumento(FormataNossoNumero(t));
    fpModulo.Calcular();
    // Replacing 10 keeps the result at one character. Remainders 1 and 10 therefore give the same
    // digit.
    return std::to_string(fpModulo.ModuloFinal() == 10 ? 1 : fpModulo.ModuloFinal());
}

int TZOVaBancoCecred::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) const
{
    // The account is part of the nosso número here, so the width has no meaning until it is known.
    // The three arguments play no part in the answer.
    if (Cedente().Conta().empty())
        throw EZOVaBoletoException("Banco Cecred requer que a Conta seja informada.");
    return 17;
}

std::string TZOVaBancoCecred::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // The 17 digits go out without their check digit, since the account's own digit is already
    // inside them.
    return FormataNossoNumero(t);
}

std::string TZOVaBancoCecred::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency 1234 with digit 5 and account 6789 with digit 0 print as "1234-5/00006789-0"; zeros
    // typed before the account disappear when it is read as a number.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + CnabZeros(CnabNumero(c.Conta()), 8) + "-" + c.ContaDigito;
}

std::string TZOVaBancoCecred::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Agreement (6), account with digit (8), sequence (9) and wallet filled on the right (2).
    const std::string carteira = Trim(t.Carteira());
    // The parts must total 25, the size of the free field: 6 + 17 + 2. Agreement 1234, account
    // 1234-5, number 42 and wallet 1 give "001234" + "00012345000000042" + "10". The wallet is
    // completed here because CnabIdentificador fills on the left and would turn "1" into "01".
    return MontarCodigoBarrasComCampoLivre(
        t, Parte("Convênio", c.Convenio, 6) + FormataNossoNumero(t) +
               CnabIdentificador("Carteira", carteira.size() == 1 ? carteira + "0" : carteira, 2));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoCecred::CodOcorrenciaToTipo(int codigo) const
{
    // The layout set for the remittance also governs how a return is understood. Code 7 reads as a
    // discount instruction under c240 and as a payment on account otherwise, so LayoutRemessa must
    // match the file before reading.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoCecred::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // Uses the same layout choice as CodOcorrenciaToTipo, so a listed code survives the trip to a
    // type and back. A type unknown to the layout in use is written "02".
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoCecred::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // The type is reduced to its code under the layout in force, and the text is then searched by
    // number. This ties the description to the layout as well: changing LayoutRemessa afterwards
    // can change the text given for the same type.
    const int codigo = int(CnabNumero(TipoOCorrenciaToCod(t)));
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The layout's table comes first and the common one is the second try. The explicit span gives
    // both branches of the choice one type, as the two arrays differ in length.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    if (!texto)
        texto = ZOVaProcurarTexto(kTextoComum, codigo);
    return texto ? texto : "";
}

std::string TZOVaBancoCecred::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // An occurrence outside the table, or a reason it does not list, gives null and so an empty
    // text. Under CNAB 240 code 3 becomes toRetornoRegistroRecusado, which has no rows here,
    // unlike toRetornoComandoRecusado of CNAB 400.
    const char *texto = ZOVaProcurarMotivo(kMotivos, t, motivo);
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoCecred::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Reads the CNAB 400 instructions whatever the layout. A code outside the table counts as a
    // registration, the counterpart of the 1 that GerarRegistroTransacao400 writes for an unlisted
    // type.
    return ZOVaProcurarTipo(kInstrucao400, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoCecred::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400. Agency, account, account digit, name, bank and date land on 027,
    // 032, 040, 047, 077 and 095, the same places from which LerRetorno400 reads them in the
    // return's header.
    r.Texto("01REMESSA01COBRANCA")
        .Espacos(7)
        .Texto(Parte("Agência", c.Agencia(), 4))
        .Brancos(c.AgenciaDigito, 1)
        .Texto(Parte("Conta", c.Conta(), 8))
        .Brancos(c.ContaDigito, 1)
        .Texto("000000")
        .Brancos(CnabSemControle(c.Nome), 30)
        .Brancos("085CECRED", 18)
        .Data(Hoje(), "ddmmyy")
        .Zeros(numeroRemessa, 7)
        .Espacos(22)
        .Texto(Parte("Convênio", c.Convenio, 7))
        .Espacos(258)
        .Texto("000001");
    // The header is the first entry of the list and carries sequence 000001; the title records
    // number themselves from the size of the list, so nothing may be added before it.
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoCecred::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Runs before anything is built, so a title refused for its dates adds no line to the
    // remittance.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string carteira = Trim(t.Carteira());
    // The wallet is compared as a number below and written in two positions, so letters are
    // refused at this point with a message that shows the value.
    if (!StrIsNumber(carteira))
        throw EZOVaBoletoException("Carteira inválida: " + t.Carteira());
    // An unlisted occurrence type becomes 1, registration. The number is kept as an int because
    // the protest and write-off rules below test it.
    const int instrucao = ZOVaProcurarCodigo(kInstrucao400, t.OcorrenciaOriginal.Tipo).value_or(1);
    // Stays "00" when the title's kind is not in the table. The code goes to a local variable, so
    // EspecieDoc on the title keeps its abbreviation.
    std::string especie = "00";
    for (const auto &[sigla, codigo] : kEspecies400)
        if (t.EspecieDoc == sigla)
            especie = codigo;
    const int64_t numCarteira = CnabNumero(carteira);
    std::string variacao = "     ";
    // The variation depends on the wallet: 11 and 17 may carry one of three marks, any other
    // wallet leaves the five positions blank. A discounted title in wallet 17 writes "04DSC"; the
    // same title in wallet 18 writes blanks.
    if (numCarteira == 11 || numCarteira == 17)
        variacao = t.CaracTitulo == tcVinculada    ? "02VIN"
                   : t.CaracTitulo == tcDescontada ? "04DSC"
                   : t.CaracTitulo == tcVendor     ? "08VDR"
                                                   : "     ";
    // Protest data goes out with a registration or a protest instruction, and then just when the
    // protest date is after the due date. Changing the amount of a rebate, for example, does not
    // resend it.
    const bool protesto = (instrucao == 1 || instrucao == 9) && ComProtesto(t);
    // "0006" and the days near the end of the record depend on the same flag, so they appear
    // together or not at all. Without protest, a write-off (2) writes "0044" and other
    // instructions "0000".
    const char *codProtesto = protesto ? "0006" : instrucao == 2 ? "0044" : "0000";

    TZOVaRegistroCNAB r(400);
    // Order and widths alone fix the columns, 400 in total. The nosso número lands on 064-080, the
    // wallet on 107-108 and the instruction on 109-110, where the return is read as well. The last
    // field is the line's sequence: the header is entry 1, so the first title gets 000002.
    r.Texto("7")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Texto(Parte("Agência", c.Agencia(), 4))
        .Brancos(c.AgenciaDigito, 1)
        .Texto(Parte("Conta", c.Conta(), 8))
        .Brancos(c.ContaDigito, 1)
        .Texto(Parte("Convênio", c.Convenio, 7))
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(FormataNossoNumero(t))
        .Texto("0000")
        .Espacos(7)
        .Zeros(CnabNumero(Trim(c.Modalidade)), 3)
        .Texto("0000000")
        .Texto(variacao)
        .Identificador("Carteira", carteira, 2)
        .Zeros(int64_t(instrucao), 2)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("0850000 ")
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(codProtesto)
        .Valor(t.ValorMoraJuros, 13)
        .Texto("000000")
        .Valor(t.ValorDesconto, 13)
        .Repete('0', 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "00")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 37)
        .Espacos(3)
        .Brancos(CnabSemControle(Trim(s.Logradouro) + ", " + Trim(s.Numero)), 40)
        .Brancos(CnabSemControle(Trim(s.Bairro)), 12)
        .BrancosEsq(OnlyNumber(s.CEP), 8)
        .Brancos(CnabSemControle(Trim(s.Cidade)), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(t.Mensagem.Count() > 0 ? CnabSemControle(t.Mensagem[0]) : std::string(), 40)
        .BrancosEsq(protesto ? DiasProtesto(t) : std::string(), 2)
        .Espacos(1)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // Must be added before the fine record is built, as that one takes its sequence from the
    // list's size.
    aRemessa.Add(r.FimMaiusculas());
    // A title with a fine adds a second line, so line numbers and title numbers drift apart. That
    // is why the sequence is taken from aRemessa and not from the title's position.
    if (t.PercentualMulta > 0)
    {
        // The fine record takes its date from the interest date, as the bank's layout has it.
        TZOVaRegistroCNAB m(400);
        // 4 + 6 + 12 + 372 + 6 positions make the 400. The rate is written in hundredths: 2% goes
        // out as 000000000200.
        m.Texto("5992")
            .Data(t.DataMoraJuros, "ddmmyy")
            .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 12)
            .Espacos(372)
            .Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(m.Fim());
    }
}

void TZOVaBancoCecred::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    // An empty list or an unreadable number is passed as -1, which is no bank's number. The check
    // has to stay ahead of the next line, which takes the first entry without testing that there
    // is one.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string agencia = CnabLerTexto(h, 27, 4);
    const std::string conta = CnabLerTexto(h, 32, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 41, 6));
    b.DataArquivo = CnabLerData(h, 95, 6);
    // The agency and account of the file are compared before they are copied to the issuer; done
    // the other way round, the file would be compared with itself.
    ValidarDadosRetorno(agencia, conta, "", false);
    // From here the issuer is overwritten from the header without consulting LeCedenteRetorno,
    // unlike the CNAB 240 reading.
    c.Nome = CnabLerTexto(h, 47, 30);
    c.setAgencia(agencia);
    c.AgenciaDigito = CnabCopy(h, 31, 1);
    c.setConta(conta);
    c.ContaDigito = CnabCopy(h, 40, 1);
    c.CodigoCedente = CnabCopy(h, 41, 6);

    // Titles already in the list are dropped, so after reading it holds those of the return alone.
    b.ListadeBoletos.Clear();
    // Skips the header at 0 and the trailer at the end. The bound is written as i + 1 < Count
    // because Count is unsigned, and subtracting from it would wrap around for an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Detail lines of other kinds are passed over without creating a title.
        if (CnabCopy(l, 1, 1) != "7")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 39, 25);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        const int codigo = int(CnabLerNumero(l, 109, 2));
        // Must come before the settlement text below, which is looked up from the type stored
        // here.
        LerOcorrencia(t.OcorrenciaOriginal, codigo);
        // These codes are the ones treated as a settlement; for the rest, the two settlement
        // fields stay as the new title had them. The numbers are tested directly, so the list does
        // not follow changes in kRetorno400.
        if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46)
        {
            t.CodigoLiquidacao = CnabCopy(l, 109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // A blank reason reads as "00".
        if (codigo >= 2 && codigo <= 10)
            AdicionarMotivo(t, Trim(CnabCopy(l, 81, 2)).empty() ? "00" : CnabCopy(l, 81, 2));
        // Dates in this layout have six positions, with a two-digit year, against eight in CNAB
        // 240.
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        t.setVencimento(CnabLerData(l, 147, 6));
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorIOF = CnabLerValor(l, 215, 13);
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorRecebido = CnabLerValor(l, 306, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorOutrosCreditos = CnabLerValor(l, 280, 13);
        // The 17 positions hold account and sequence together, as FormataNossoNumero wrote them,
        // not the nine-digit sequence alone.
        t.setNossoNumero(CnabCopy(l, 64, 17));
        t.setCarteira(CnabCopy(l, 107, 2));
        // This field is seven positions wide, 182-188, while the other amounts have thirteen. The
        // next one begins right after it, at 189, so reading thirteen here would swallow part of
        // it.
        t.ValorDespesaCobranca = CnabLerValor(l, 182, 7);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 176, 6);
    }
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoCecred::GerarRegistroHeader240(int numeroRemessa)
{
    // Zeroed here as well as in IniciarRemessa, so a remittance abandoned before its trailer
    // leaves nothing in the totals of the next one.
    fCountRegR = 0;
    fSegmentos = 0;
    fValorTotalDocs = 0;
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    // Writes the 20 positions both headers have in common: agency 5, digit 1, account 12, digit 1
    // and the joint digit 1. An empty agency or account digit goes out as "0", an empty joint
    // digit as a blank.
    const auto contaCorrente = [&](TZOVaRegistroCNAB &r) -> TZOVaRegistroCNAB & {
        return r.Texto(Parte("Agência", c.Agencia(), 5))
            .Brancos(c.AgenciaDigito.empty() ? "0" : c.AgenciaDigito, 1)
            .Texto(Parte("Conta", c.Conta(), 12))
            .Brancos(c.ContaDigito.empty() ? "0" : c.ContaDigito, 1)
            .Brancos(c.DigitoVerificadorAgenciaConta, 1);
    };
    std::string nome = CnabBrancos(CnabSemControle(c.Nome), 30);
    nome = TiraAcentos(nome);
    CnabMaiusculas(nome);
    TZOVaRegistroCNAB arq(240);
    // File header. Inscription kind on 018, number on 019-032 and name on 073-102 are the places
    // LerRetorno240 reads back, so a change of width here has its counterpart there.
    arq.Zeros(fpNumero, 3).Texto("00000").Espacos(9).Texto(inscricao).ZerosDigitos(c.CNPJCPF(), 14);
    arq.Brancos(c.Convenio, 20);
    contaCorrente(arq)
        .Brancos(nome, 30)
        .Brancos("CEDRED", 30)
        .Espacos(10)
        .Texto("1")
        .Data(Hoje(), "ddmmyyyy")
        .Texto(FormatDateTime("hhnnss", Hoje()))
        .Zeros(numeroRemessa, 6)
        .Zeros(fpLayoutVersaoArquivo, 3)
        .Texto("00000")
        .Espacos(69);
    TZOVaRegistroCNAB lote(240);
    // Batch header, with batch number 0001, the one the segments repeat. The inscription has 15
    // positions here against 14 in the file header, so the fields after it do not line up between
    // the two.
    lote.Zeros(fpNumero, 3)
        .Texto("00011R01  ")
        .Zeros(fpLayoutVersaoLote, 3)
        .Espacos(1)
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 15)
        .Brancos(c.Convenio, 20);
    contaCorrente(lote)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(Hoje(), "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // Two records in a single entry of the list. GerarRegistroTrailler240 subtracts exactly one
    // entry to find the number of titles.
    return CnabJuntar(arq, lote);
}

std::string TZOVaBancoCecred::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    // The CNAB 240 table differs from the 400 one: a cancelled protest instruction is 11 here and
    // 10 there. Types outside the table go out as 01, registration.
    const std::string mov = CnabZeros(ZOVaProcurarCodigo(kMovimento240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // Works on a copy and stores it back at the end. If a field is refused halfway, fSegmentos
    // still holds the count of the titles completed before.
    int seq = fSegmentos;
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) -> TZOVaRegistroCNAB & {
        // Each call takes the next number, so segments must be started in the order they are
        // joined. With 2 segments already written, P gets 00003, Q 00004 and R, if there is one,
        // 00005. The 17 positions end with the movement code on 016-017.
        return r.Zeros(fpNumero, 3).Texto("00013").Zeros(int64_t(++seq), 5).Texto(segmento).Espacos(1).Texto(mov);
    };
    // "22" is the answer for whatever is not one of the three bank options, including a value
    // added to the enumeration later.
    const char *emissao = c.ResponEmissao == tbBancoEmite        ? "11"
                          : c.ResponEmissao == tbBancoReemite    ? "41"
                          : c.ResponEmissao == tbBancoNaoReemite ? "52"
                                                                 : "22";
    // Interest needs both an amount and a starting date. Without either, code "3" is written,
    // which in the FEBRABAN layout means no interest, and the date goes out empty.
    const bool juros = t.ValorMoraJuros > 0 && t.DataMoraJuros.value() > 0;
    const char *codJuros = !juros                              ? "3"
                           : t.CodigoMoraJuros == cjValorDia   ? "1"
                           : t.CodigoMoraJuros == cjTaxaMensal ? "2"
                                                               : "3";
    // The code comes from CodigoNegativacao, while the days written beside it come from the dates
    // through ComProtesto. The two are set separately on the title.
    const char *codProtesto = t.CodigoNegativacao == cnProtestarCorrido || t.CodigoNegativacao == cnProtestarUteis ? "1"
                              : t.CodigoNegativacao == cnNegativar                                                 ? "2"
                                                                   : "3";

    TZOVaRegistroCNAB p(240);
    // The 240 positions follow from order and width. The 17 digits of nosso número sit at the left
    // of a field of 20, positions 038-057, which is the stretch the return's segment T is read
    // from.
    inicio(p, "P")
        .Identificador("Agência", Trim(c.Agencia()), 5)
        .Brancos(c.AgenciaDigito.empty() ? "0" : c.AgenciaDigito, 1)
        .Identificador("Conta", Trim(c.Conta()), 12)
        .Brancos(c.ContaDigito.empty() ? "0" : c.ContaDigito, 1)
        .Espacos(1)
        .Brancos(FormataNossoNumero(t), 20)
        .Texto(t.CaracTitulo == tcVinculada    ? "2"
               : t.CaracTitulo == tcCaucionada ? "3"
               : t.CaracTitulo == tcDescontada ? "4"
                                               : "1")
        .Texto("11")
        .Texto(emissao)
        .Brancos(CnabSemControle(t.NumeroDocumento), 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000 ")
        .Texto(t.EspecieDoc == "DM" ? "02" : "04")
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(codJuros)
        .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto(t.CodigoDesconto == cdValorFixo ? "1" : "0")
        .Texto(DefineDataDesconto(t, "ddmmyyyy"))
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(codProtesto)
        .Texto(ComProtesto(t) ? DiasProtesto(t) : "00")
        .Texto("2   09")
        .Repete('0', 10)
        .Espacos(1);

    TZOVaRegistroCNAB q(240);
    // The five fields added here take 87 positions, so the shared payer part has to end at 153 for
    // the record to close at 240.
    ZOVaPagadorSegmentoQ(inicio(q, "Q"), t.Sacado).Texto("0").Repete('0', 15).Espacos(40).Texto("000").Espacos(28);

    // Added in whole centavos, so the trailer's sum is exact. It is a running total over the
    // calls, which is why the header must have cleared it first.
    fValorTotalDocs += CnabCentavos(t.ValorDocumento());
    std::string texto;
    // Segment R is written just for titles with a fine, so a title is two or three records. This
    // is the reason for a running counter of segments in place of a number worked out from the
    // title's index.
    if (t.PercentualMulta > 0)
    {
        const bool percentual = !t.MultaValorFixo;
        // Both kinds go into the same 15 positions as a whole number with two implied decimals: a
        // rate of 2.5% becomes 250, a fixed fine its amount in centavos. The code "2" or "1"
        // before the date tells the bank which of them it is, so it must follow the same flag.
        const int64_t multa = percentual ? CnabCentesimos(t.PercentualMulta) : ZOVaMultaCentavos(t);
        TZOVaRegistroCNAB r(240);
        inicio(r, "R")
            .Texto("000000000")
            .Repete('0', 15)
            .Texto("000000000")
            .Repete('0', 15)
            .Texto(percentual ? "2" : "1")
            .Data(t.DataMoraJuros, "ddmmyyyy")
            .Zeros(multa, 15)
            .Espacos(110)
            .Texto("00000000"
                   "000"
                   "00000")
            .Espacos(1)
            .Repete('0', 12)
            .Espacos(2)
            .Texto("0")
            .Espacos(9);
        texto = CnabJuntar(p, q, r);
        ++fCountRegR;
    }
    else
        texto = CnabJuntar(p, q);
    // Stored after the last segment has been numbered; leaving it out would make the next title
    // repeat the same numbers and the trailer count too few.
    fSegmentos = seq;
    return texto;
}

std::string TZOVaBancoCecred::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The list holds the header entry and one entry per title at this point, however many segments
    // each has, so 4 entries mean 3 titles.
    const int64_t titulos = int64_t(aRemessa.Count()) - 1;
    TZOVaRegistroCNAB lote(240);
    // The batch counts its own header and trailer, hence + 2; the file below adds its two as well,
    // hence + 4. Three titles, one of them with a fine, make 7 segments: 9 records in the batch
    // and 11 in the file.
    TrailerLote240(lote, int64_t(fSegmentos) + 2, titulos, fValorTotalDocs);
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, int64_t(fSegmentos) + 4);
    const std::string texto = CnabJuntar(lote, arq);
    // Has to stay after both trailers are built, since it clears the segment count and the total
    // they are made from.
    IniciarRemessa();
    return texto;
}

void TZOVaBancoCecred::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string cnpjcpf = OnlyNumber(CnabCopy(h, 19, 14));
    // The inscription is compared before the issuer is changed; agency and account are passed
    // empty. The comparison takes place whether or not the issuer is to be read.
    ValidarDadosRetorno("", "", cnpjcpf, false);
    if (b.LeCedenteRetorno)
    {
        c.TipoInscricao = CnabLerNumero(h, 18, 1) == 1 ? pFisica : pJuridica;
        c.Nome = CnabLerTexto(h, 73, 30);
        c.setCNPJCPF(cnpjcpf);
        // Reads the last 11 of the 12 positions the file header gives the account, 060-070; the
        // first one, 059, is left out.
        c.setConta(OnlyNumber(CnabCopy(h, 60, 11)));
    }
    ZOVaLerSegmentosTU(
        b, aRetorno, false,
        [this](TZOVaTitulo &t, const std::string &l) {
            // The shared fields come first and this bank's own after them, so what is set below
            // stands if both touch the same field.
            ZOVaCamposSegmentoT(t, l);
            // Twenty positions are taken although this bank's number has 17, written at the left
            // of the field in segment P.
            t.setNossoNumero(CnabCopy(l, 38, 20));
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // Five two-character codes from 214 on: 214, 216, 218, 220 and 222. Blank ones are
            // skipped and add no reason to the title.
            for (size_t m = 0; m < 5; ++m)
                if (const std::string motivo = CnabCopy(l, 214 + 2 * m, 2); !Trim(motivo).empty())
                    AdicionarMotivo(t, motivo);
        },
        [](TZOVaTitulo &t, const std::string &l) {
            LerValoresSegmentoU(t, l);
            // Taken from 078-092, the paid amount in FEBRABAN's segment U. It follows the common
            // reading, so this is the value the title keeps.
            t.ValorRecebido = CnabLerValor(l, 78, 15);
        });
}
