// ZOVaBancoBanestes.cpp - Banestes (021), "Cobrança Banestes" CNAB 400 layout and the ASBACE key.
#include "boleto/banks/ZOVaBancoBanestes.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAsbace.h"

namespace
{

// ----- return occurrences (manual: "Códigos de Ocorrência", positions 109-110 / segment T 016-017) ------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {29, toRetornoOcorrenciasDoSacado},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
};

// Codes looked up under both layouts. A code found in no list of kRetorno reads as
// toRetornoOutrasOcorrencias, so a new bank code needs a row here before LerRetorno400 can tell it
// apart.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoSegundaViaInstrumentoProtesto},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {40, toRetornoAlteracaoSeuNumero},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoAlterarSacadorAvalista},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {98, toRetornoProtestado},
    {99, toRetornoRemessaRejeitada},
};

// CodOcorrenciaToTipo and TipoOCorrenciaToCod both search this one object, so a row added to a
// list works in both directions. The middle list is empty because no code belongs to CNAB 400
// alone. A new code also needs a row in kTexto, otherwise its description comes back empty.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, {}, kRetornoComum};

// One text per code; the CNAB 240 codes are reached only under CNAB 240 (TipoOCorrenciaToCod gives "02" else).
constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira - Entrada"},
    {5, "05-Transferencia Carteira - Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Título em Carteira(Em Ser)"},
    {12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrência do Sacado"},
    {30, "30-Alteração de Outros Dados Rejeitada"},
    {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, "51-Título DDA Reconhecido pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, "53-Título DDA Recusado pela CIP"},
    {98, "98-Instrução de Protesto Processada"},
    {99, "99-Remessa Rejeitada"},
};

// ----- remittance movement codes (109-110) ---------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {20, toRemessaCancelarInstrucaoProtestoBaixa},
    {31, toRemessaOutrasOcorrencias},
};

// ----- reasons (positions 319-328; the FEBRABAN rejection list the bank follows) -------------------------------

constexpr TZOVaCodigoTexto kBaixa[] = {
    {9, "COMANDADA BANCO"},        {10, "COMANDADA CLIENTE ARQUIVO"}, {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"}, {13, "DECURSO PRAZO BANCO"},       {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};

// Used for refused registrations. The same number means something else in the other groups: 9 is a
// duplicated nosso número here, "COMANDADA BANCO" in kBaixa and "CUSTAS DE SUSTAÇÃO DE PROTESTO"
// in kTarifas, so a reason must never be looked up without its occurrence.
constexpr TZOVaCodigoTexto kRejeicao[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DO SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {11, "FORMA DE CADASTRAMENTO DO TITULO INVALIDO"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICACAO DA EMISSAO DO BLOQUETO INVALIDA"},
    {14, "IDENTIFICACAO DA DISTRIBUICAO DO BLOQUETO INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANCA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERACAO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDA"},
    {22, "ESPECIE NAO PERMITIDA PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSAO INVALIDA"},
    {25, "DATA DA EMISSAO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS DE MORA INVALIDO"},
    {27, "VALOR/TAXA DE JUROS DE MORA INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSAO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {35, "VALOR A CONCEDER NAO CONFERE"},
    {36, "CONCESSAO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO DE CANCELAMENTO/SUSTACAO PARA TITULOS SEM INSTRUCAO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRICAO DO SACADO INVALIDOS"},
    {47, "ENDERECO DO SACADO NAO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRACA DE COBRANCA (NAO LOCALIZADO)"},
    {50, "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERACAO"},
    {52, "UNIDADE DA FEDERACAO INVALIDA"},
    {53, "TIPO/NUMERO DE INSCRICAO DO SACADOR/AVALISTA INVALIDOS"},
    {54, "SACADOR/AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPONDENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPONDENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR/PERCENTUAL DA MULTA INVALIDO"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERACAO DA AGENCIA COBRADORA/DV INVALIDA"},
    {62, "TIPO DE IMPRESSAO INVALIDO"},
    {63, "ENTRADA PARA TITULO JA CADASTRADO"},
    {64, "NUMERO DA LINHA INVALIDO"},
    {65, "CODIGO DO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};

// Chosen for toRetornoLiquidado alone. A payment after write-off (code 17) is another type and
// gets no reason text.
constexpr TZOVaCodigoTexto kLiquidacao[] = {
    {1, "POR SALDO"},
    {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},
    {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"},
    {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
};

constexpr TZOVaCodigoTexto kTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// Document kinds of the return detail (174-175): the codes 1-11 and their 21-31 twins.
constexpr struct
{
    // Compared as a number, so "05" and "25" both give "RC". The codes 6 to 9 have no row, and
    // LerRetorno400 leaves "DV" for them.
    int Codigo;
    const char *Especie;
} kEspecies[] = {
    {1, "DM"},  {21, "DM"}, {2, "NP"},  {22, "NP"}, {3, "NS"},  {23, "NS"}, {4, "CS"},
    {24, "CS"}, {5, "RC"},  {25, "RC"}, {10, "LC"}, {30, "LC"}, {11, "DS"}, {31, "DS"},
};

// Modulo 11 with the weights 2 to 13 from the right; remainders 0 and 1 give 0.
char DigitoModulo11Peso13(std::string_view s)
{
    // Expects digits only, since each character is turned into a number by subtracting '0'.
    // "00000012" gives 2*2 + 1*3 = 7, remainder 7, digit 11 - 7 = 4. An empty text sums to 0 and
    // gives '0'.
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it)
    {
        soma += (*it - '0') * peso;
        // Twelve weights, then round again: the thirteenth digit from the right has weight 2 once
        // more.
        peso = peso == 13 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 2 to 10 give the digits 9 to 1. Remainders 0 and 1 would give 11 and 10, which do
    // not fit in one character, hence the fixed 0.
    return char('0' + (resto < 2 ? 0 : 11 - resto));
}

} // namespace

TZOVaBancoBanestes::TZOVaBancoBanestes(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    // Written with three digits ("021") in the ASBACE key, the header and the detail, all through
    // this field, so a derived bank that sets its own number changes all three.
    fpNumero = 21;
    fpDigito = 3;
    fpNome = "Banestes";
    // Matches the eight characters that CalcularCampoASBACE and CampoNossoNumeroRemessa take from
    // the nosso número; change them together.
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 3;
    // The key takes up to eleven account characters: 8 + 11 + 1 modality + 3 bank + 2 check digits
    // make its 25 positions.
    fpTamanhoConta = 11;
    fpTamanhoCarteira = 2;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoBanestes::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The width asked for is the number's own length, so this method sets no length of its own.
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), t.NossoNumero().size());
    const char d1 = DigitoModulo11Peso13(nn);
    // The second digit also covers the first, so the order is fixed. For "00000012" the first is
    // 4; then "000000124" sums 4*2 + 2*3 + 1*4 = 18, remainder 7, again 4. The result is "44".
    const char d2 = DigitoModulo11Peso13(nn + d1);
    return std::string{d1, d2};
}

std::string TZOVaBancoBanestes::CalcularCampoASBACE(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // The key has room for a single modality digit. A longer Modalidade is not cut here and would
    // lengthen the key.
    const std::string modalidade = Trim(c.Modalidade).empty() ? "4" : Trim(c.Modalidade);
    // The parts are joined without zero padding, so the nosso número and account must already have
    // their full 8 and 11 digits. With "00000012", "00087654300" and no modality the base is
    // "00000012" "00087654300" "4" "021", 23 digits.
    const std::string base =
        CnabCopy(t.NossoNumero(), 1, 8) + Trim(CnabCopy(c.Conta(), 1, 11)) + modalidade + CnabZeros(fpNumero, 3);
    // The check digits are computed over the whole base, bank number included, so any change to a
    // part above changes them too.
    return base + CalcularDigitosAsbace(base);
}

std::string TZOVaBancoBanestes::GetASBACE() const
{
    std::string r;
    // Groups start at 1, 5, 9 and so on up to 25; the seventh holds the one digit left over from 6
    // * 4 = 24.
    for (size_t i = 0; i < 7; ++i)
        r += (i ? " " : "") + CnabCopy(fASBACE, 1 + 4 * i, i == 6 ? 1 : 4);
    return r;
}

std::string TZOVaBancoBanestes::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // Kept for GetASBACE, and mutable because this method is const. There is one key per bank
    // object, so the next title's barcode replaces it: read GetASBACE before building another. If
    // the calculation raises, the previous key stays. The call is virtual, so a derived bank's key
    // goes through here unchanged.
    fASBACE = CalcularCampoASBACE(t);
    return MontarCodigoBarrasComCampoLivre(t, fASBACE);
}

std::string TZOVaBancoBanestes::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // For "00000012" this gives "00000012-44".
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoBanestes::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    return Cedente().Agencia() + "/" + Cedente().Conta();
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoBanestes::CodOcorrenciaToTipo(int codigo) const
{
    // The layout asked is the remittance setting, also while a return is being read. Code 29
    // therefore becomes toRetornoOcorrenciasDoSacado only when LayoutRemessa is c240, and
    // toRetornoOutrasOcorrencias otherwise.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoBanestes::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The way back is not always the inverse: toRetornoOutrasOcorrencias stands in no list, so it
    // comes out as "02" whatever code it was read from.
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoBanestes::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes through the code text, so it follows the same layout rule and the same "02" default.
    // Each code now in kRetorno has a row in kTexto; the empty result is for one added without it.
    const char *texto = ZOVaProcurarTexto(kTexto, StrToIntDef(TipoOCorrenciaToCod(t), 0));
    return texto ? texto : "";
}

std::string TZOVaBancoBanestes::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // A view over one of the static tables, so nothing is copied and nothing can outlive its data.
    std::span<const TZOVaCodigoTexto> grupo;
    switch (t)
    {
    // The occurrence picks the table before the number is read: reason 14 is "PROTESTADO" for a
    // write-off but concerns the distribution of the slip for a refused registration.
    case toRetornoBaixado: grupo = kBaixa; break;
    case toRetornoRegistroRecusado:
    case toRetornoEntradaRejeitadaCarne: grupo = kRejeicao; break;
    case toRetornoLiquidado: grupo = kLiquidacao; break;
    case toRetornoTarifaOcorrencias: grupo = kTarifas; break;
    // An occurrence without a reason table gives an empty text. A number missing from a chosen
    // table is different and goes to ZOVaOutrosMotivos below.
    default: return {};
    }
    const char *texto = ZOVaProcurarTexto(grupo, motivo);
    return texto ? texto : ZOVaOutrosMotivos(motivo);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoBanestes::BlocoConta() const
{
    // The account from its second character and its digit: an 11-digit account keeps its last ten.
    const TZOVaCedente &c = Cedente();
    const std::string conta = Trim(c.Conta());
    // Account "00087654300" with digit "1" gives "0087654300" + "1" = "00876543001", eleven
    // digits. Header, detail and the issuer check of LerRetorno400 all use this block, so an
    // override changes the three together.
    return CnabIdentificador("Conta", OnlyNumber(CnabCopy(conta, 2, 11) + Trim(c.ContaDigito)), 11);
}

void TZOVaBancoBanestes::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    // The widths add up to 400 and put the account block at 27-37, the name at 47-76, the bank
    // number at 77-79 and the date at 95-100. LerRetorno400 reads the return header at the same
    // places. The remittance number is not written.
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Texto(BlocoConta())
        .Espacos(9)
        .Brancos(Cedente().Nome, 30)
        .Zeros(fpNumero, 3)
        .Brancos(fpNome, 8)
        .Espacos(7)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoBanestes::ConferirDatas(const TZOVaTitulo &t)
{
    // A missing date would go out as 30/12/1899.
    if (t.Vencimento().value() <= 0)
        throw EZOVaBoletoException("Título sem data de vencimento");
    if (t.DataDocumento.value() <= 0)
        throw EZOVaBoletoException("Título sem data do documento");
}

void TZOVaBancoBanestes::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Done before anything is built, so a refused title adds no line to the file.
    ConferirDatas(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // An occurrence without a row in kRemessa goes out as "01", while toRemessaBaixar, for
    // example, gives "02".
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // Decides two fields of the detail below, and tbBancoNaoReemite counts as issued by the
    // client.
    const bool clienteEmite = c.ResponEmissao == tbCliEmite || c.ResponEmissao == tbBancoNaoReemite;
    // "P6" and the day count asks the bank to protest that many days after the due date.
    std::string instrucoes;
    // A protest date on or before the due date counts as none, and the title's two instructions
    // are sent instead. Either way the field is four characters wide.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        // Each date is cut to whole days before subtracting, so a time of day cannot shift the
        // count. Due on the 10th and protest on the 15th give 5, sent as "P605".
        const int64_t dias = int64_t(t.DataProtesto().value()) - int64_t(t.Vencimento().value());
        // Refused instead of shortened: a cut day count would ask for protest on the wrong day.
        if (dias > 99)
            throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(dias) +
                                       " dias não cabe nas duas posições do Banestes");
        instrucoes = "P6" + CnabZeros(dias, 2);
    }
    else
        instrucoes = CnabZeros(Trim(t.Instrucao1), 2).substr(0, 2) + CnabZeros(Trim(t.Instrucao2), 2).substr(0, 2);
    const char *tipoSacado = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // Without a document number there is no guarantor, and the flag is "0" whatever Pessoa holds.
    // The payer's type above has no such case and takes two positions instead of one.
    const char *tipoAvalista = Trim(a.CNPJCPF).empty() ? "0"
                               : a.Pessoa == pFisica   ? "1"
                               : a.Pessoa == pJuridica ? "2"
                                                       : "9";
    // Padded on the right with zeros to 14 below. The std::min there keeps the unsigned
    // subtraction from wrapping when there are more than 14 digits.
    const std::string cnpjCedente = OnlyNumber(c.CNPJCPF());
    // Fields carry no positions: each starts where the one before ends, so a changed width moves
    // all that follow. The overridable parts must keep their sizes, 11 characters for BlocoConta,
    // 10 for CampoNossoNumeroRemessa and 1 for IndicadorJuros.
    TZOVaRegistroCNAB r(400);
    // A discount date before 2000 is sent as an empty date. Only the first message line has a
    // place, blank when there is none. The last field counts the lines already in aRemessa plus
    // one, so with the header alone in the list the first title gets 000002.
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .Texto(cnpjCedente + std::string(14 - std::min<size_t>(14, cnpjCedente.size()), '0'))
        .Texto(BlocoConta())
        .Espacos(9)
        .Brancos(t.SeuNumero, 25)
        .Texto(CampoNossoNumeroRemessa(t))
        .Texto(t.PercentualMulta > 0 ? "1" : "0")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 9)
        .Espacos(6)
        .Texto("00")
        .Texto("00")
        .Texto(tipoAvalista)
        .Zeros(OnlyNumber(a.CNPJCPF), 14)
        .Zeros(CnabNumero(t.Carteira()), 1)
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Texto("000")
        .Valor(t.ValorDocumento(), 10)
        .Zeros(fpNumero, 3)
        .Texto(clienteEmite ? "00501" : "00000")
        .Texto(clienteEmite ? "01" : "21")
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Texto(IndicadorJuros(t))
        .Valor(t.ValorMoraJuros, 12)
        .Data(t.DataDesconto >= EncodeDate(2000, 1, 1) ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(tipoSacado)
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + s.Numero, 40)
        .Brancos(s.Bairro, 12)
        .Brancos(s.CEP, 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Brancos(t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string(), 40)
        .Texto("00")
        .Texto("0")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

// No CNAB 240 detail of its own: the file is refused at its header, before any title.
std::string TZOVaBancoBanestes::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O " + fpNome + " não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoBanestes::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // This is a virtual call that raises here. A derived bank with a CNAB 240 header must override
    // this method too, as Banese does, or its header would be returned as the detail.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoBanestes::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &header = aRetorno[0];
    const std::string nome = CnabLerTexto(header, 47, 30);
    const std::string conta = CnabLerTexto(header, 27, 11);
    b.DataArquivo = CnabLerData(header, 95, 6);

    // The issuer's inscription sits in the first detail; a file without details has none to check.
    const bool temDetalhe = aRetorno.Count() >= 3;
    // Three lines are the least that hold a header, a detail and a trailer. With fewer, the issuer
    // is neither checked nor filled, though the file date above is already set.
    if (temDetalhe)
    {
        const std::string &l1 = aRetorno[1];
        // Type 1 is a CPF, eleven digits at 7-17; anything else is read as a CNPJ, fourteen digits
        // at 4-17. Both end at the same place.
        const bool cpf = CnabLerNumero(l1, 2, 2) == 1;
        const std::string cnpjcpf = cpf ? CnabCopy(l1, 7, 11) : CnabCopy(l1, 4, 14);
        // Either the file must match the configured issuer, or, with LeCedenteRetorno set, the
        // file overwrites that issuer.
        if (!b.LeCedenteRetorno)
        {
            if (cnpjcpf != OnlyNumber(ced.CNPJCPF()))
                throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
            // The header carries the account block the remittance writes (account from its second digit and the
            // account digit), so it is compared with that block.
            if (conta != BlocoConta())
                throw EZOVaBoletoException("Agencia\\Conta do arquivo inválido");
        }
        else
        {
            ced.TipoInscricao = cpf ? pFisica : pJuridica;
            ced.Nome = nome;
            ced.setCNPJCPF(cnpjcpf);
            // Virtual, because the layout of the block is the bank's: it has to undo what the same
            // bank's BlocoConta writes.
            LerContaRetorno(conta);
        }
    }

    // Cleared only after the checks, so a file refused by them leaves the earlier titles in place.
    b.ListadeBoletos.Clear();
    // Skips the header and the last line. Written as i + 1 < Count because Count - 1 would wrap
    // round on an empty unsigned count.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        // Only the number itself, 63-70; the two check digits the remittance writes at 71-72 are
        // left out.
        t.setNossoNumero(CnabCopy(l, 63, 8));
        t.CodigoLiquidacao = CnabCopy(l, 83, 2);
        t.setCarteira(CnabCopy(l, 108, 1));
        // Read before the reasons, whose numbers mean something only together with the occurrence
        // type.
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        // The common places of the CNAB 400 return; Banestes keeps the document amount at 156-165.
        LerValoresRetorno400(t, l);
        if (t.DataOcorrencia.value() != 0)
        {
            // The detail's occurrence date serves as both credit and write-off date. Without one,
            // both keep the value they had.
            t.DataCredito = t.DataOcorrencia;
            t.DataBaixa = t.DataOcorrencia;
        }
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        // Set after the common reader so that this is the amount that stays.
        t.setValorDocumento(CnabLerValor(l, 156, 10));
        const std::string especie = CnabCopy(l, 174, 2);
        // The starting value for a code without a row in kEspecies. "21" becomes "DM", "07" stays
        // "DV", a blank field gives "99", and text that is not a number also stays "DV".
        t.EspecieDoc = "DV";
        if (Trim(especie).empty())
            t.EspecieDoc = "99";
        else
            for (const auto &e : kEspecies)
                if (e.Codigo == CnabNumero(especie) && StrIsNumber(TrimView(especie)))
                    t.EspecieDoc = e.Especie;
        // Has to be read before LerPagoRecebido, which subtracts it.
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        LerPagoRecebido(t);
        LerMotivosRetorno(t, l);
    }
}

void TZOVaBancoBanestes::LerPagoRecebido(TZOVaTitulo &t) const
{
    // 254-266 is what the payer paid; the tariff off it is what reaches the account.
    t.ValorPago = t.ValorRecebido;
    // The paid amount must be saved first, since this line overwrites its source. With 100.00 read
    // and a tariff of 2.50, ValorPago is 100.00 and ValorRecebido 97.50. A second call on the same
    // title would take the tariff off again.
    t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
}

std::string TZOVaBancoBanestes::CampoNossoNumeroRemessa(const TZOVaTitulo &t) const
{
    // Eight digits and the two check digits fill the ten positions: "00000012" goes out as
    // "0000001244".
    return CnabIdentificador("Nosso Número", CnabCopy(t.NossoNumero(), 1, 8) + CalcularDigitoVerificador(t), 10);
}

const char *TZOVaBancoBanestes::IndicadorJuros(const TZOVaTitulo &t) const
{
    // Only a daily amount gives "0"; every other interest code, including a title without
    // interest, gives "1".
    return t.CodigoMoraJuros == cjValorDia ? "0" : "1";
}

void TZOVaBancoBanestes::LerContaRetorno(std::string_view bloco) const
{
    // The block "00876543001" gives account "0087654300" and digit "1". The method is const for
    // the bank object, yet it changes the issuer that Cedente() refers to.
    Cedente().setConta(CnabCopy(bloco, 1, 10));
    Cedente().ContaDigito = CnabCopy(bloco, 11, 1);
}

void TZOVaBancoBanestes::LerMotivosRetorno(TZOVaTitulo &t, const std::string &linha) const
{
    // Five reasons, always; two blanks are the bank's "00", and a "00" has no text.
    for (size_t m = 0; m < 5; ++m)
    {
        // The five codes start at 319, 321, 323, 325 and 327, so the last one ends at 328.
        std::string codigo = CnabCopy(linha, 319 + 2 * m, 2);
        if (codigo == "  ")
            codigo = "00";
        // "00" is added directly to the list of codes, while any other code goes through
        // AdicionarMotivo. An empty slot thus keeps its place among the five.
        if (codigo == "00")
            t.MotivoRejeicaoComando.Add(codigo);
        else
            AdicionarMotivo(t, codigo);
    }
}
