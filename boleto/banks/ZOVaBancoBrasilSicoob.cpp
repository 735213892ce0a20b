// ZOVaBancoBrasilSicoob.cpp - Banco do Brasil for SICOOB: barcode of bank 001, CNAB 240 of the correspondent 756.
#include "boleto/banks/ZOVaBancoBrasilSicoob.h"

#include "boleto/ZOVaTabelaCodigos.h"

namespace
{

// Movement codes of segments P and Q; every other kind registers ("01").
constexpr TZOVaCodigoTipo kMovimento[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {31, toRemessaOutrasOcorrencias},
};

// Return occurrences read from the file.
constexpr TZOVaCodigoTipo kRetornoLido[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {9, toRetornoBaixado},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Occurrences written back as codes: those read, and five the bank only reports.
constexpr TZOVaCodigoTipo kRetornoEscrito[] = {
    {20, toRetornoDebitoEmConta},      {32, toRetornoDescontoCancelado},    {41, toRetornoAcertoControleParticipante},
    {46, toRetornoTituloPagoEmCheque}, {72, toRetornoTipoCobrancaAlterado},
};

// Keyed by code, not by type: TipoOcorrenciaToDescricao turns the type into its code first and
// looks the text up here. The codes of kRetornoLido and kRetornoEscrito all have a row, so an
// occurrence added to either table needs one here too, or its description comes out empty.
constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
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
    {41, "41-Alteração do número do controle do participante (25 posições)"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// Serves both a title written off and a write-off requested; CodMotivoRejeicaoToDescricao sends
// the two types here.
constexpr TZOVaCodigoTexto kMotivoBaixa[] = {
    {0, "00-Solicitada pelo cliente"},
    {15, "15-Protestado"},
    {90, "90-Baixa automática"},
};

// Shared by ordinary settlement and settlement at the notary's. The settled types for payment on
// account and for unregistered titles are not routed here, so their reasons have no text.
constexpr TZOVaCodigoTexto kMotivoLiquidacao[] = {
    {1, "01-Liquidação normal"},
    {9, "09-Liquidação em cartório"},
};

// The same number means something else in another list: 0 is "Por meio magnético" here and
// "Solicitada pelo cliente" in kMotivoBaixa. The occurrence type has to pick the list before the
// reason is looked up.
constexpr TZOVaCodigoTexto kMotivoEntrada[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};

// Reasons of a refused command (FEBRABAN's rejection list as the correspondent words it).
constexpr TZOVaCodigoTexto kComandoRecusado[] = {
    {1, "01 – Código do banco inválido"},
    {2, "02 – Código do registro detalhe inválido"},
    {3, "03 – Código do segmento inválido"},
    {4, "04 – Código do movimento não permitido para carteira"},
    {5, "05 – Código de movimento inválido"},
    {6, "06 – Tipo/número de inscrição do cedente inválidos"},
    {7, "07 – Agência/conta/DV inválido"},
    {8, "08 – Nosso número inválido"},
    {9, "09 – Nosso número duplicado"},
    {10, "10 – Carteira inválida"},
    {11, "11 – Forma de cadastramento do título inválido"},
    {12, "12 – Tipo de documento inválido"},
    {13, "13 – Identificação da emissão do bloqueto inválida"},
    {14, "14 - Identificação da distribuição do bloqueto inválida"},
    {15, "15 – Características da cobrança incompatíveis"},
    {16, "16 – Data de vencimento inválida"},
    {17, "17 – Data de vencimento anterior a data de emissão"},
    {18, "18 – Vencimento fora do prazo de operação"},
    {19, "19 – Título a cargo de Bancos Correspondentes com vencimento inferior"},
    {20, "20 – Valor do título inválido"},
    {21, "21 – Espécie do título inválida"},
    {22, "22 – Espécie não permitida para a carteira"},
    {23, "23 – Aceite inválido"},
    {24, "24 – Data da emissão inválida"},
    {25, "25 – Data da emissão posterior a data"},
    {26, "26 – Código de juros de mora inválido"},
    {27, "27 – Valor/taxa de juros de mora inválido"},
    {28, "28 – Código do desconto inválido"},
    {29, "29 – Valor do desconto maior ou igual ao valor do título"},
    {30, "30 – Desconto a conceder não confere"},
    {31, "31 – Concessão de desconto - já existe desconto anterior"},
    {32, "32 – Valor do IOF inválido"},
    {33, "33 – Valor do abatimento inválido"},
    {34, "34 – Valor do abatimento maior ou igual ao valor do título"},
    {35, "35 – Abatimento a conceder não confere"},
    {36, "36 – Concessão de abatimento - já existe abatimento anterior"},
    {37, "37 – Código para protesto inválido"},
    {38, "38 – Prazo para protesto inválido"},
    {39, "39 – Pedido de protesto não permitido para o título"},
    {40, "40 – Título com ordem de protesto emitida"},
    {41, "41 – Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, "42 – Código para baixa/devolução inválido"},
    {43, "43 – Prazo para baixa/devolução inválido"},
    {44, "44 – Código da moeda inválido"},
    {45, "45 – Nome do Pagador não informado"},
    {46, "46 – Tipo/número de inscrição do pagador inválidos"},
    {47, "47 – Endereço do pagador não informado"},
    {48, "48 – CEP inválido"},
    {49, "49 – CEP sem praça de cobrança (não localizado)"},
    {50, "50 – CEP referente a um banco correspondente"},
    {51, "51 – CEP incompatível com a unidade da federação"},
    {52, "52 – Unidade da federação inválida"},
    {53, "53 – Tipo/número de inscrição do sacador/avalista inválidos"},
    {54, "54 – Sacador/avalista não informado"},
    {55, "55 – Nosso número no banco correspondente não informado"},
    {56, "56 – Código do banco correspondente não informado"},
    {57, "57 – Código da multa inválido"},
    {58, "58 – Data da multa inválida"},
    {59, "59 – Valor/percentual da multa inválido"},
    {60, "60 – Movimento para título não cadastrado"},
    {61, "61 – Alteração da agência cobradora/DV inválida"},
    {62, "62 – Tipo de impressão inválido"},
    {63, "63 – Entrada para o título já cadastrado"},
    {64, "64 – Número da linha inválido"},
    {65, "65 – Código do banco para débito inválido"},
    {66, "66 – Agência/conta/DV para débito inválido"},
    {67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {88, "88 – Arquivo em duplicidade"},
    {99, "99 – Contrato inexistente"},
};

// Document kinds the segment P writes as codes; any other is written as it is.
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"}, {"NS", "20"}, {"ND", "19"}, {"DS", "04"},
};

} // namespace

// Runs after the Banco do Brasil constructor, so the values set here replace whatever that one
// stored in the same fields.
TZOVaBancoBrasilSICOOB::TZOVaBancoBrasilSICOOB(TZOVaBanco &holder) : TZOVaBancoBrasil(holder)
{
    // Two bank numbers live side by side: 1 is the bank of the boleto, while
    // fpNumeroCorrespondente below opens the CNAB 240 header and is what LerRetorno240 demands of
    // a return file.
    fpNumero = 1;
    fpDigito = 9;
    fpNome = "Banco do Brasil";
    // Width of the sequence alone, without the ten digits of agreement that FormataNossoNumero
    // puts before it. LerRetorno240 hands this value over as the width to restore after reading,
    // so it has to agree with the 7 used there.
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoConta = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpNumeroCorrespondente = 756;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoBrasilSICOOB::FormataNossoNumero(const TZOVaTitulo &t) const
{
    // Agreement 1234567 and number 42 give "0001234567" + "0000042", 17 digits. The check digit,
    // the printed field, the barcode and segment P all take this string, so a change of width
    // shifts the barcode's free field and the columns of segment P.
    return CnabIdentificador("Convênio", Trim(Cedente().Convenio), 10) +
           CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 7);
}

int TZOVaBancoBrasilSICOOB::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                                         std::string_view convenio) const
{
    // Calls the root class by name, stepping over TZOVaBancoBrasil, so the parent's own rule for
    // the width has no say for this correspondent.
    return TZOVaBancoClass::CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}

std::string TZOVaBancoBrasilSICOOB::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 11, weights 9 down to 2 from the right; the remainder is the digit, 10 written "0".
    fpModulo.CalculoPadrao();
    // The weights are set after CalculoPadrao, so that they are the ones in force when Calcular
    // runs. For "00012345670000042" the products add up to 218; 218 = 19 x 11 + 9, so the digit is
    // 9.
    fpModulo.setMultiplicadorInicial(9);
    fpModulo.setMultiplicadorFinal(2);
    fpModulo.setDocumento(FormataNossoNumero(t));
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // Remainders 0 to 9 stand as they are, so the result is one character whatever the title.
    return r == 10 ? "0" : std::to_string(r);
}

std::string TZOVaBancoBrasilSICOOB::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // Printed as the bare 17 digits: no separator between agreement and sequence, and no check
    // digit after them.
    return FormataNossoNumero(t);
}

std::string TZOVaBancoBrasilSICOOB::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency 1234 with digit 5 and account 6789 with digit 0 print as "1234-5/00006789-0". The
    // account passes through a number first, so zeros typed before it do not add to the eight
    // positions.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + CnabZeros(CnabNumero(c.Conta()), 8) + "-" + c.ContaDigito;
}

std::string TZOVaBancoBrasilSICOOB::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    // Goes straight to the root class as well, so the wallet is printed without any Banco do
    // Brasil variation the parent may add.
    return TZOVaBancoClass::MontarCampoCarteira(t);
}

// The free field must be exactly 25 digits: 6 zeros, 17 of nosso número and 2 of wallet. With
// agreement 1234567, number 42 and wallet 18 it is "000000" + "00012345670000042" + "18"; the
// other 19 digits of the barcode come from the inherited method.
std::string TZOVaBancoBrasilSICOOB::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // The agreement takes ten positions, zero-filled as in the nosso número, so the barcode keeps 44 digits.
    return MontarCodigoBarrasComCampoLivre(t, "000000" + FormataNossoNumero(t) +
                                                  CnabIdentificador("Carteira", Trim(t.Carteira()), 2));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoBrasilSICOOB::CodOcorrenciaToTipo(int codigo) const
{
    // Searches the read table alone. A code such as 20 or 72, which has a text and can be written,
    // still arrives as toRetornoOutrasOcorrencias.
    return ZOVaProcurarTipo(kRetornoLido, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoBrasilSICOOB::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The two tables share no type, so the second search matters just when the first finds
    // nothing: toRetornoDebitoEmConta is missing from the first and gives "20" from the second. A
    // type in neither table yields "02".
    const auto codigo = ZOVaProcurarCodigo(kRetornoLido, t);
    return CnabZeros(codigo ? *codigo : ZOVaProcurarCodigo(kRetornoEscrito, t).value_or(2), 2);
}

std::string TZOVaBancoBrasilSICOOB::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // The code returns as two-character text, "06" for a settled title, and is made a number again
    // to match the table's key. The default 0 has no row, so text that is not a number would give
    // an empty description.
    const char *texto = ZOVaProcurarTexto(kTexto, StrToIntDef(TipoOCorrenciaToCod(t), 0));
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Same table and same fallback as GerarRegistroTransacao240, read the other way: there an
    // unlisted type is written as 01, here an unlisted code becomes a registration.
    return ZOVaProcurarTipo(kMovimento, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    const char *texto = nullptr;
    // The occurrence type chooses the list, because reason numbers repeat between lists with
    // different meanings: 9 is "Liquidação em cartório" for a settled title and "Nosso número
    // duplicado" for a refused command.
    switch (t)
    {
    case toRetornoBaixado:
    case toRetornoBaixaSolicitada: texto = ZOVaProcurarTexto(kMotivoBaixa, motivo); break;
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio: texto = ZOVaProcurarTexto(kMotivoLiquidacao, motivo); break;
    case toRetornoRegistroConfirmado: texto = ZOVaProcurarTexto(kMotivoEntrada, motivo); break;
    case toRetornoComandoRecusado: texto = ZOVaProcurarTexto(kComandoRecusado, motivo); break;
    // Types without a list of reasons leave texto null and end as an empty string below.
    default: break;
    }
    // Covers both an occurrence without a list and a reason missing from its list. The test is
    // needed because a std::string must not be built from a null pointer.
    return texto ? texto : "";
}

// ----- CNAB 400: the correspondent has none ---------------------------------------------------------------------

// Refused at the header, before any title: the base's empty records would make a file of no details.
void TZOVaBancoBrasilSICOOB::GerarRegistroHeader400(int, TStringList &)
{
    throw EZOVaBoletoException("O Banco do Brasil (SICOOB) não tem layout de remessa CNAB400: use o CNAB240");
}

void TZOVaBancoBrasilSICOOB::GerarRegistroTransacao400(TZOVaTitulo &, TStringList &aRemessa)
{
    // Raises through the header method, so the CNAB 400 writers share one message. The 0 and the
    // list are not used there, and nothing is added to aRemessa.
    GerarRegistroHeader400(0, aRemessa);
}

void TZOVaBancoBrasilSICOOB::GerarRegistroTrailler400(TStringList &aRemessa)
{
    // Same route as the title record: the call does not return, it raises.
    GerarRegistroHeader400(0, aRemessa);
}

void TZOVaBancoBrasilSICOOB::LerRetorno400(const TStringList &aRetorno)
{
    TZOVaBancoClass::LerRetorno400(aRetorno); // no layout of its own: the generic CNAB 400 return
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoBrasilSICOOB::GerarRegistroHeader240(int numeroRemessa)
{
    // The agency, account, transmission code and name written below are read from the issuer at
    // this moment, so they must be filled in before the remittance starts.
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(240);
    // Fields are placed by order and width alone, and the widths must add up to 240. The name, for
    // instance, lands on 071-100 because 70 positions come before it; changing one width moves
    // everything after it.
    r.Zeros(fpNumeroCorrespondente, 3)
        .Texto("0000")
        .Texto("1")
        .Texto("R")
        .Texto("0000000")
        .Espacos(2)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Identificador("Código de transmissão", Trim(c.CodigoTransmissao), 7)
        .Identificador("Conta", OnlyNumber(c.Conta()) + Trim(c.ContaDigito), 11)
        .Espacos(30)
        .Brancos(TiraAcentos(UpperCase(c.Nome)), 30) // the name without accents, all capitals
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(Hoje(), "ddmmyyyy")
        .Repete('0', 11)
        .Espacos(33);
    // One single record opens the file. GerarRegistroTrailler240 counts on the header being one
    // entry of the list, as its record count is worked out from the number of entries.
    return r.Fim();
}

std::string TZOVaBancoBrasilSICOOB::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // A date with value 0 or less counts as not filled in. Both date checks come before the title
    // is touched, so a refusal here leaves it as it was.
    if (t.Vencimento().value() <= 0)
        throw EZOVaBoletoException("Título sem data de vencimento");
    // Segment P writes this date after the acceptance flag, so it is required just like the due
    // date.
    if (t.DataProcessamento.value() <= 0)
        throw EZOVaBoletoException("Título sem data de processamento");
    // The code replaces the abbreviation inside the title itself: "DM" becomes "02" and stays so
    // after the call. Generating the same title again is harmless, as "02" matches no abbreviation
    // and is kept.
    for (const auto &[sigla, codigo] : kEspecies)
        if (t.EspecieDoc == sigla)
            t.EspecieDoc = codigo;
    // Tested after the translation, so what can fail is a kind missing from the table and longer
    // than two characters, such as "DMI". A two-character value outside the table passes
    // unchanged.
    if (t.EspecieDoc.size() > 2)
        throw EZOVaBoletoException("Espécie \"" + t.EspecieDoc + "\" não cabe nas duas posições do arquivo");
    // Whole days between due date and protest date: due on the 10th and protested on the 15th
    // gives 5. No protest date gives 0, and so does a protest on the due date; both are written as
    // no protest.
    const int64_t diasProtesto =
        t.DataProtesto().value() > 0 ? int64_t(t.DataProtesto().value()) - int64_t(t.Vencimento().value()) : int64_t(0);
    // Two positions: a longer term would reach the bank as another number of days.
    if (diasProtesto < 0 || diasProtesto > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(diasProtesto) +
                                   " dias não cabe nas duas posições do arquivo");
    // Worked out once and written into both segments, so P and Q of one title cannot carry
    // different movements.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kMovimento, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // The record number is derived from the title's place in the list instead of a running
    // counter: index 3 gives 7 for segment P and 8 for Q. This holds as long as every title writes
    // exactly two segments.
    const int indice = IndiceTitulo(t);
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        // Fills positions 1 to 17 of either segment, the movement code ending up in 16-17.
        // Whatever the segment writes next therefore starts at position 18.
        r.Texto("00000003").Zeros(2 * indice + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };
    // The code and the amount in mora below are chosen by the same tests in the same order. Change
    // one and the other must follow, or the code would announce a value of another nature.
    const char *codigoMora = t.PercentualMulta > 0 ? "3" : t.ValorMoraJuros > Currency() ? "2" : "1";
    const Currency mora = t.PercentualMulta > 0 ? Currency::fromDouble(ZOVaMultaPercentual(t)) // code 3 is a rate
                          : t.ValorMoraJuros > Currency() ? t.ValorMoraJuros
                                                          : Currency();
    // Decides the date alone: without a discount an empty TDateTime goes in, so a DataDesconto
    // left on the title does not reach the file.
    const bool desconto = t.ValorDesconto > Currency();

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // These 23 blanks follow the 17 opening positions, which puts the nosso número on 041-057, the
    // due date on 078-085 and the amount on 086-100. The widths down to the last "0" complete the
    // 240 positions.
    p.Espacos(23)
        .Texto(FormataNossoNumero(t))
        .Texto("9")
        .Brancos(t.EspecieDoc, 2)
        .Texto("2")
        .Espacos(1)
        .BrancosEsq(t.SeuNumero, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("000000")
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Espacos(2)
        .Data(t.DataProcessamento, "ddmmyyyy")
        .Texto(codigoMora)
        .Valor(mora, 15)
        .Texto("000000000")
        .Data(desconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Espacos(15)
        .Valor(t.ValorAbatimento, 15)
        .BrancosEsq(t.NumeroDocumento, 25)
        .Texto(diasProtesto == 0 ? "0" : "1")
        .Zeros(diasProtesto, 2)
        .Texto("0000")
        .Texto("09")
        .Repete('0', 10)
        .Texto("0");

    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // The complement brings its own comma just when it holds something: "Rua A, 10" without one,
    // "Rua A, 10, Sala 2" with it.
    const std::string endereco =
        s.Logradouro + ", " + s.Numero + (Trim(s.Complemento).empty() ? "" : ", " + s.Complemento);
    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    // The payer has two outcomes, so anything but a natural person is written "02". The guarantor
    // further down has a third, "09", for a title whose guarantor is neither kind.
    q.Texto(s.Pessoa == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .BrancosEsq(s.NomeSacado, 40)
        .BrancosEsq(endereco, 40)
        .BrancosEsq(s.Bairro, 15)
        .Identificador("CEP", OnlyNumber(s.CEP), 8)
        .BrancosEsq(s.Cidade, 15)
        .BrancosEsq(s.UF, 2)
        .Texto(a.Pessoa == pFisica     ? "01"
               : a.Pessoa == pJuridica ? "02"
                                       : "09")
        .Identificador("CNPJ/CPF do avalista", OnlyNumber(a.CNPJCPF), 14)
        .Brancos(a.NomeAvalista, 40)
        .Espacos(31);
    // Both segments leave as one text, so a title takes one entry of the remittance list although
    // it is two records. The trailer's count depends on this.
    return CnabJuntar(p, q);
}

std::string TZOVaBancoBrasilSICOOB::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Summed as whole centavos, so no rounding builds up over a long list. The amounts come from
    // the titles in the boleto's list, not from the lines already written.
    int64_t total = 0;
    const DOZErUrozor &b = Boleto();
    for (size_t i = 0; i < b.ListadeBoletos.Count(); ++i)
        total += CnabCentavos(b.ListadeBoletos[i].ValorDocumento());
    TZOVaRegistroCNAB r(240);
    // The list holds the header and one entry per title at this point. Three titles make 4
    // entries, and 2 x 4 = 8 is the six segments plus header and trailer. Calling this after the
    // trailer was added would count two records too many.
    r.Texto("00000005")
        .Espacos(9)
        .Zeros(2 * int64_t(aRemessa.Count()), 6)
        .Zeros(total, 17)
        .Texto("000000")
        .Espacos(194);
    return r.Fim();
}

void TZOVaBancoBrasilSICOOB::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LinhaRetorno(aRetorno, 0);
    // The default -1 makes a header whose bank number cannot be read fail the comparison. The
    // number expected is the correspondent's 756, not the 1 of the boleto.
    if (CnabLerInt(h, 1, 3, -1) != fpNumeroCorrespondente)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The inscription sits in the first segment T (a U line may come before it).
    size_t primeiroT = aRetorno.Count();
    // Starting at Count means "not found yet", and the loop stops as soon as the value changes, so
    // the first segment T wins. Index 0 is skipped because it is the header.
    for (size_t i = 1; i < aRetorno.Count() && primeiroT == aRetorno.Count(); ++i)
        if (CnabCopy(aRetorno[i], 8, 1) == "3" && CnabCopy(aRetorno[i], 14, 1) == "T")
            primeiroT = i;
    const std::string &l2 = LinhaRetorno(aRetorno, primeiroT);
    const std::string nome = CnabLerTexto(h, 71, 30);
    const std::string inscricao = OnlyNumber(CnabCopy(l2, 136, 14));
    // Agency and account are passed empty, leaving the inscription to be compared. The call stands
    // before the assignments to the boleto and the issuer, so a file refused here has changed
    // neither.
    ValidarDadosRetorno("", "", inscricao, false);
    b.DataArquivo = CnabLerData(h, 189, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    // The issuer is read only when asked, and a file without a title segment has no inscription to read.
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        // An empty inscription must not overwrite the one the issuer already has; the name above
        // is replaced regardless.
        if (!inscricao.empty())
        {
            ced.setCNPJCPF(inscricao);
            ced.TipoInscricao = CnabLerNumero(l2, 134, 2) == 1 ? pFisica : pJuridica;
        }
    }

    // The segment T carries twenty positions of nosso número; the bank's own width comes back after the reading,
    // so titles made after a return keep their seven digits.
    LerSegmentosTU(
        aRetorno,
        [this](TZOVaTitulo &t, const std::string &l) {
            // Positions count from 1, as in the bank's layout, and each pair is start and width:
            // 106, 25 covers 106-130.
            t.SeuNumero = CnabCopy(l, 106, 25);
            t.NumeroDocumento = CnabCopy(l, 60, 15);
            t.setCarteira(CnabCopy(l, 58, 2));
            // A due date that is blank or unreadable is not stored, so the title keeps the one it
            // was created with.
            if (const TDateTime v = CnabLerData(l, 75, 8); v.value() > 0)
                t.setVencimento(v);
            t.setValorDocumento(CnabLerValor(l, 83, 15));
            // Takes the full twenty positions of the field, which is why the reading width of 20
            // is passed at the end of this call; the constructor's 7 would be too narrow.
            t.setNossoNumero(CnabCopy(l, 38, 20));
            t.ValorDespesaCobranca = CnabLerValor(l, 200, 15);
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // Five reason codes of two characters stand side by side at 215, 217, 219, 221 and
            // 223. Blank slots are skipped, so a title gets as many reasons as the bank filled in.
            for (size_t m = 0; m < 5; ++m)
                if (const std::string cod = CnabCopy(l, 215 + 2 * m, 2); !Trim(cod).empty())
                    AdicionarMotivo(t, cod);
        },
        [](TZOVaTitulo &t, const std::string &l) {
            // FEBRABAN segment U: interest 018, discount 033, abatement 048, IOF 063, paid 078, credited 093.
            LerSegmentoUFebraban(t, l);
            // Set after the common reading of the segment, so these two dates are the ones that
            // stay on the title.
            t.DataOcorrencia = CnabLerData(l, 138, 8);
            t.DataCredito = CnabLerData(l, 146, 8);
        },
        {.tamanhoLeitura = 20, .tamanhoAposLeitura = fpTamanhoMaximoNossoNum});
}
