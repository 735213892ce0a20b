// ZOVaBanrisul.cpp - Banrisul (041), "Cobrança Banrisul - Leiaute CNAB 400" and "Leiaute FEBRABAN CNAB 240"; the
// key of the nosso número and of the free field is the ASBACE one (ZOVaAsbace.h).
#include "boleto/banks/ZOVaBanrisul.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAsbace.h"

namespace
{

// ----- return occurrences --------------------------------------------------------------------------------------

// 999 stands for the letters "AB" (a credit in transit) of the CNAB 240 return.
constexpr int kEmTransito = 999;

// Codes that belong to the CNAB 240 return or differ there from CNAB 400: 4 is a portfolio
// transfer here and a settlement by public notice in kRetorno400. A code with one meaning in both
// layouts goes in kRetornoComum instead.
constexpr TZOVaCodigoTipo kRetorno240[] = {
    {4, toRetornoTransferenciaCarteira},
    {5, toRetornoReembolsoDevolucaoDescontoVendor},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {15, toRetornoProtestoImediatoFalencia},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoReservado},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
};

constexpr TZOVaCodigoTipo kRetorno400[] = {
    {4, toRetornoBaixaLiquidadoEdital},
    {7, toRetornoLiquidadoParcialmente},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoDadosAlterados},
    {18, toRetornoAlteracaoInstrucao},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital},
    {22, toRetornoProtestoSustado},
    {25, toRetornoBaixadoPorDevolucao},
    {26, toRetornoDevolvidoPeloCartorio},
    {30, toRetornoCobrancaCreditar},
    {31, toRetornoTransitoPagoCartorio},
    {32, toRetornoReembolsoTransferenciaDescontoVendor},
    {33, toRetornoReembolsoDevolucaoDescontoVendor},
    {34, toRetornoReembolsoNaoEfetuado},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoDespesasProtesto},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoRelacaoDeTitulos},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {45, toRetornoSustacaoEnvioCartorio},
    {46, toRetornoDebitoTarifas},
    {47, toRetornoPagadorDDA},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
};

// The kEmTransito row serves LerRetorno240, which passes 999 when the file has the letters AB. A
// two-digit field cannot hold 999, so the row never collides with a code read as a number.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoInstrucaoCancelada},
    {23, toRetornoEntradaEmCartorio},
    {kEmTransito, toRetornoEmTransito},
};

// A number such as 4 or 15 has two meanings, so a lookup in these tables needs the layout flag
// that CodOcorrenciaToTipo and TipoOCorrenciaToCod pass with it.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// Found by the numeric code, not by the type, so a new row in kRetorno240 or kRetornoComum needs
// its text here too; without one TipoOcorrenciaToDescricao returns an empty string for CNAB 240.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {2, "02–Entrada Confirmada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, "05–Reembolso e Devolucao Desconto e Vendor"},
    {6, "06–Liquidação"},
    {9, "09–Baixa"},
    {11, "11–Títulos em Carteira (em ser)"},
    {12, "12–Confirmação Recebimento Instrução de Abatimento"},
    {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15–Confirmação de Protesto Imediato por Falencia"},
    {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19–Confirmação Recebimento Instrução de Protesto"},
    {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23–Remessa a Cartório"},
    {24, "24–Reservado"},
    {25, "25–Protestado e Baixado"},
    {26, "26–Instrução Rejeitada"},
    {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28–Débito de Tarifas/Custo"},
    {30, "30–Alteração de Dados Rejeitada"},
    {kEmTransito, "AB – Cobrança a Creditar (em trânsito)*"},
};

constexpr TZOVaCodigoTexto kTexto400[] = {
    {2, "02–Confirmação de entrada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04-Baixa de Título Liquidado por Edital"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial"},
    {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {9, "09-Devolução Automática"},
    {10, "10-Baixado Conforme Instruções"},
    {11, "11-Arquivo Levantamento"},
    {12, "12-Concessão de Abatimento"},
    {13, "13-Cancelamento de Abatimento"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Pagamento em Cartório"},
    {16, "16-Alteração de Dados"},
    {18, "18-Alteração de Instruções"},
    {19, "19-Confirmação de Instrução Protesto"},
    {20, "20-Confirmação de Instrução para Sustar Protesto"},
    {21, "21-Aguardando Autorização para Protesto por Edital"},
    {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {23, "23-Confirmação da Entrada em Cartório"},
    {25, "25-Devolução, Liquidado Anteriormente"},
    {26, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, "30-Cobrança a Creditar"},
    {31, "31-Título em Trânsito pago em Cartório"},
    {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, "40-Baixa de Títulos Protestados"},
    {41, "41-Despesas de Aponte"},
    {42, "42-Alteração de Título"},
    {43, "43-Relação de Títulos"},
    {44, "44-Manutenção Mensal"},
    {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, "47-Confirmação de Entrada-Pagador DDA"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
};

// ----- remittance codes ----------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtesto},
    {16, toRemessaAlterarNumeroDiasProtesto},
};

// Registration has no row here or in kRemessa400: the writers send 01 when the search finds
// nothing, and toRemessaRegistrar depends on that. The two layouts differ, for instance 18 and 19
// exist here and 10 and 16 in the other.
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// ----- reasons -------------------------------------------------------------------------------------------------

constexpr TZOVaCodigoTexto kRejeicao[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
    {8, "08-Nosso Número inválido"},
    {9, "09-Nosso Número duplicado"},
    {15, "15-Características da cobrança incompatíveis - Analisar motivos(*)"},
    {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
    {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
    {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
    {63, "63-Entrada de título já cadastrado"},
    {86, "86-Seu número inválido (para retorno de alteração)"},
};

// The reason tables reuse the same numbers: 9 is a write-off ordered by the bank here, a fee in
// kTarifas and a duplicate number in kRejeicao. CodMotivoRejeicaoToDescricao therefore picks the
// table by occurrence before it looks at the number.
constexpr TZOVaCodigoTexto kBaixa[] = {
    {9, "Comandado Banco"},
    {10, "Comandado cliente Arquivo"},
    {11, "Comandado cliente On-Line"},
    {12, "Decurso prazo - cliente"},
};

// The reason "AA" has no row because the key is a number; CodMotivoRejeicaoToDescricao tests the
// letters before it searches here, and does the same for kBaixa.
constexpr TZOVaCodigoTexto kTarifas[] = {
    {1, "Tarifa de extrato de posição"},
    {2, "Tarifa de manutenção de título vencido"},
    {3, "Tarifa de sustação e envio para cartório"},
    {4, "Tarifa de protesto"},
    {5, "Tarifa de outras instruções"},
    {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
    {7, "Tarifa de envio de duplicata ao sacado"},
    {8, "Custas de protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas do cartório distribuidor"},
    {11, "Reservado"},
};

constexpr TZOVaCodigoTexto kLiquidacao[] = {
    {1, "Por saldo - Reservado"},    {2, "Por conta (parcial)"}, {3, "No próprio banco"}, {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"}, {6, "Por meio Eletrônico"}, {7, "Reservado"},        {8, "Em Cartório"},
};

// Used for toRetornoTituloEmSer, which among the return tables appears in kRetorno240 alone, as
// code 11.
constexpr TZOVaCodigoTexto kEmSer[] = {
    {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {76, "Banco aguarda cópia autenticada do documento"},
    {77, "Título selecionado falta seu número"},
    {78, "Título rejeitado pelo cartório por estar irregular"},
    {79, "Título não selecionado - praça não atendida"},
    {80, "Cartório aguarda autorização para protestar por edital"},
    {90, "Protesto sustado por solicitação do cedente"},
    {91, "Protesto sustado por alteração no vencimento"},
    {92, "Aponte cobrado de título sustado"},
    {93, "Protesto sustado por alteração no prazo do protesto"},
    {95, "Entidade Pública"},
    {97, "Título em cartório"},
};

// Counts calendar days: both values lose their time of day before the subtraction, so 45000.9 and
// 45001.1 are one day apart and not zero. The sign is dropped as well, so a caller that cares
// which date comes first has to compare them itself, as the CNAB 400 writer does.
int DiasEntre(TDateTime a, TDateTime b)
{
    return int(std::abs(std::floor(b.value()) - std::floor(a.value())));
}

// Returns the days unchanged when they fit in the field and throws otherwise: with two digits 99
// passes and 100 throws. Expects a count that is not negative. Both detail writers call it before
// they store the record or update their totals, so a title refused here leaves the list, the sums
// and the segment numbering as they were.
int64_t DiasNoCampo(const char *campo, int dias, int largura)
{
    if (dias >= int(std::pow(10, largura)))
        throw EZOVaBoletoException(std::string(campo) + " (" + std::to_string(dias) + " dias) não cabe nos " +
                                   std::to_string(largura) + " dígitos do arquivo do Banrisul");
    return dias;
}

std::string MensagemNaoRetorno(const std::string &arquivo)
{
    return "\"" + arquivo + "\" não é um arquivo de retorno do(a) BANRISUL";
}

} // namespace

// The width of 8 for the nosso número is the normal state of the object. LerRetorno400 raises it
// to 10 while it reads, and LerRetorno240 uses it to decide how many characters to take from
// segment T.
TZOVaBanrisul::TZOVaBanrisul(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 41;
    fpDigito = 8;
    fpNome = "Banrisul";
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 1;
    fpCodigosMoraAceitos = "01";
    fpOrientacoesBanco.Clear();
    fpOrientacoesBanco.Add("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200");
}

void TZOVaBanrisul::IniciarRemessa()
{
    // The running total and the counters belong to one remittance of this object: they restart with each file.
    TZOVaBancoClass::IniciarRemessa();
    aTotal = 0;
    // The methods that write the CNAB 240 file never clear fSegmentos or fTotalLote. Without this
    // step a second file from the same object would continue the segment numbers of the first and
    // add to its amount.
    fSegmentos = 0;
    FiQtdSegmentoR = 0;
    fTotalLote = 0;
}

std::string TZOVaBanrisul::CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) const
{
    return CalcularDigitosAsbace(ChaveASBACESemDigito);
}

// ----- printed fields and barcode -------------------------------------------------------------------------------

std::string TZOVaBanrisul::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // The result is the eight digits, a dot and the key. GerarRegistroTransacao240 strips the dot
    // and writes the ten digits in segment P, so a digit added to this printed form would also
    // change the remittance.
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), 8);
    return nn + "." + CalculaDigitosChaveASBACE(nn);
}

// Splits the beneficiary code 6.1.2 behind the agency: agency 0123 with code 123456789 prints
// 0123/123456.7.89. With agency digit 4 it becomes 0123-4/123456.7.89; an empty digit drops the
// hyphen too.
std::string TZOVaBanrisul::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    const std::string &k = c.CodigoCedente;
    return CnabCopy(c.Agencia(), 1, 4) + (c.AgenciaDigito.empty() ? "" : "-" + c.AgenciaDigito) + "/" +
           CnabCopy(k, 1, 6) + "." + CnabCopy(k, 7, 1) + "." + CnabCopy(k, 8, 2);
}

std::string TZOVaBanrisul::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Builds 23 positions: 1 for who issues the slip, the fixed 1, 4 of agency, 7 of beneficiary
    // code, 8 of nosso número and the fixed 40. The two key digits bring it to the 25 of the free
    // field. The key covers everything before it, so it is computed last and each part must
    // already have its final width.
    const std::string chave = std::string(c.ResponEmissao == tbCliEmite ? "2" : "1") + "1" +
                              CnabIdentificador("Agência", Trim(CnabCopy(c.Agencia(), 1, 4)), 4) +
                              CnabIdentificador("Código do Cedente", OnlyNumber(c.CodigoCedente), 7) +
                              CnabIdentificador("Nosso Número", t.NossoNumero(), 8) + "40";
    return MontarCodigoBarrasComCampoLivre(t, chave + CalculaDigitosChaveASBACE(chave));
}

// ----- code tables ----------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBanrisul::CodOcorrenciaToTipo(int codigo) const
{
    // The layout comes from LayoutRemessa even when a return is being read, so that property must
    // match the file: code 4 read with the other setting turns into a different occurrence. Codes
    // in neither table become toRetornoOutrasOcorrencias.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBanrisul::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const int codigo = ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2);
    // The one result with three characters. TipoOcorrenciaToDescricao converts it back to 999 to
    // find the AB row of kTexto240, so it must not be reduced to two digits.
    return codigo == kEmTransito ? "999" : CnabZeros(codigo, 2);
}

// Goes from type to code to text, so the description follows the current layout. The pointer is
// tested in both branches because a std::string must not be built from null.
std::string TZOVaBanrisul::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const int codigo = StrToIntDef(TipoOCorrenciaToCod(t), 0);
    if (Boleto().LayoutRemessa == c240)
    {
        const char *texto = ZOVaProcurarTexto(kTexto240, codigo);
        return texto ? texto : "";
    }
    const char *texto = ZOVaProcurarTexto(kTexto400, codigo);
    return texto ? texto : "Outras ocorrências";
}

std::string TZOVaBanrisul::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const
{
    const std::string_view m = TrimView(motivo);
    // Codes with letters become 0, and so does text of ten or more characters: nine digits are at
    // most 999999999, which still fits in a 32-bit int. The letter codes in use are compared with
    // m in the switch, before the number matters.
    const int codigo = StrIsNumber(m) && m.size() < 10 ? StrToIntDef(m, 0) : 0;
    const char *texto = nullptr;
    // Reason 10 shows why the type decides: for toRetornoBaixado it is "Comandado cliente
    // Arquivo", for toRetornoDebitoTarifas it is "Custas do cartório distribuidor". Types without
    // a table, and reasons without a row, leave texto null and end in ZOVaOutrosMotivos.
    switch (t)
    {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao, codigo); break;
    case toRetornoBaixado: texto = m == "AA" ? "Baixa por pagamento" : ZOVaProcurarTexto(kBaixa, codigo); break;
    case toRetornoDebitoTarifas:
        texto = m == "AA" ? "Tarifa de formulário Pré-Impresso" : ZOVaProcurarTexto(kTarifas, codigo);
        break;
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: texto = ZOVaProcurarTexto(kLiquidacao, codigo); break;
    case toRetornoRegistroConfirmado: texto = m == "A4" ? "Sacado DDA" : nullptr; break;
    case toRetornoTituloEmSer: texto = ZOVaProcurarTexto(kEmSer, codigo); break;
    default: break;
    }
    return texto ? texto : ZOVaOutrosMotivos(codigo);
}

TZOVaTipoOcorrencia TZOVaBanrisul::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Code 1 has no row in kRemessa400 and reaches toRemessaRegistrar through the fallback, as
    // does a code that is not known.
    return ZOVaProcurarTipo(kRemessa400, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 400 -------------------------------------------------------------------------------------------------

void TZOVaBanrisul::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    // Starts the sum that GerarRegistroTransacao400 adds to and the trailer writes, so the header
    // has to be made before the first title.
    aTotal = 0;
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400, so a field that grows must take its positions from a filler. The
    // bank number lands at 77 and the date at 95, where LerRetorno400 looks for them in the return
    // header. The record number is fixed at 000001, which expects an empty list.
    r.Texto("01REMESSA")
        .Espacos(17)
        .Zeros(Trim(CnabCopy(c.Agencia(), 1, 4)) + OnlyNumber(c.CodigoCedente), 13)
        .Espacos(7)
        .Brancos(c.Nome, 30)
        .Texto("041BANRISUL")
        .Espacos(7)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBanrisul::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    std::string emissao = "08";
    if (c.ResponEmissao == tbBancoEmite)
        emissao = "06";
    else if (c.ResponEmissao == tbBancoReemite)
        emissao = "04";
    std::string cobranca = "1";
    if (t.CaracTitulo == tcVinculada)
        cobranca = "C";
    else if (t.CaracTitulo == tcVendor)
        cobranca = "F";
    // Instructions and interest code as written; the title keeps its own.
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    // Without a protest date later than the due date the first instruction is 23, even if the
    // title has its own. With such a date the title's instruction is kept, and 09 fills an empty
    // one. The changes stay in local copies, so writing the file twice gives the same record.
    std::string instrucao1 = Trim(t.Instrucao1), instrucao2 = Trim(t.Instrucao2);
    if (!protesto)
        instrucao1 = "23";
    else if (instrucao1.empty())
        instrucao1 = "09";
    // An instruction already in the title wins; 18 is filled in when there is a fine and the
    // second instruction is empty.
    if (t.PercentualMulta > 0 && instrucao2.empty())
        instrucao2 = "18";
    const std::string codMora = t.CodigoMora().empty() ? "0" : Trim(t.CodigoMora());
    // The order is checked here because DiasEntre ignores it: an interest date five days before
    // the due date would otherwise be written as 05, like one five days after.
    const bool jurosDepois = t.DataMoraJuros.value() > 0 && t.DataMoraJuros > t.Vencimento();
    // Kept in a variable so that the number in the record and the key beside it come from the same
    // eight digits.
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), 8);
    // Writes an amount that is zero or negative as blanks and not as zeros. Both branches use the
    // same width, so the fields that follow keep their positions.
    const auto valorOuBrancos = [](TZOVaRegistroCNAB &r, Currency v, size_t largura) -> TZOVaRegistroCNAB & {
        return v > 0 ? r.Valor(v, largura) : r.Espacos(largura);
    };

    TZOVaRegistroCNAB r(400);
    // The nosso número starts at 63 with its key at 71, and the occurrence is at 109, the
    // positions from which LerRetorno400 reads them back.
    r.Texto("1")
        .Espacos(16)
        .Zeros(Trim(CnabCopy(c.Agencia(), 1, 4)) + OnlyNumber(c.CodigoCedente), 13)
        .Espacos(7)
        .Brancos(t.SeuNumero, 25)
        .Texto(nn)
        .Texto(CalculaDigitosChaveASBACE(nn))
        .Brancos(t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string(), 32)
        .Espacos(3)
        .Texto(cobranca)
        .Texto(CnabZeros(ZOVaProcurarCodigo(kRemessa400, t.OcorrenciaOriginal.Tipo).value_or(1), 2))
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("041")
        .Espacos(5)
        .Texto(emissao)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .BrancosEsq(instrucao1, 2)
        .BrancosEsq(instrucao2, 2)
        .Brancos(codMora, 1);
    // Twelve positions and not thirteen like the other amounts, because the interest code written
    // just before takes the first one.
    valorOuBrancos(r, t.ValorMoraJuros, 12);
    if (t.DataDesconto.value() != 0)
        r.Data(t.DataDesconto, "ddmmyy");
    else
        r.Espacos(6);
    valorOuBrancos(r, t.ValorDesconto, 13);
    valorOuBrancos(r, t.ValorIOF, 13);
    valorOuBrancos(r, t.ValorAbatimento, 13);
    r.Texto(s.Pessoa == pFisica     ? "01"
            : s.Pessoa == pJuridica ? "02"
                                    : "99")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 35)
        .Espacos(5)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Espacos(7);
    // The CNAB 400 fine is a rate with one decimal: a fixed fine goes as the rate it is of the document amount.
    const double doc = t.ValorDocumento().toDouble();
    // A fixed fine of 5.00 on a document of 200.00 is 5 / 200 * 100 = 2.5 percent, written below
    // as 25 tenths, that is 025. A document amount of zero gives rate 0 and avoids the division.
    const double taxa = t.MultaValorFixo ? (doc > 0 ? t.PercentualMulta / doc * 100 : 0) : t.PercentualMulta;
    // Tests the fine and not the computed rate, so blanks mean no fine at all. A fixed fine of
    // 0.10 on 1000.00 is 0.01 percent, rounds to zero tenths and is written as 000.
    if (t.PercentualMulta > 0)
        r.Zeros(int64_t(std::llround(taxa * 10)), 3);
    else
        r.Espacos(3);
    // The zeros appended to the postal code fill it on the right when it is short: 90010 becomes
    // 90010000, and an empty code becomes eight zeros. The interest days are calculated when the
    // date is after the due date and are 00 otherwise.
    r.Zeros(jurosDepois ? DiasNoCampo("Prazo de juros", DiasEntre(t.Vencimento(), t.DataMoraJuros), 2) : 0, 2)
        .Brancos(OnlyNumber(s.CEP) + "00000000", 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Espacos(18);
    if (protesto)
        r.Zeros(DiasNoCampo("Prazo de protesto", DiasEntre(t.Vencimento(), t.DataProtesto()), 2), 2);
    else
        r.Espacos(2);
    r.Espacos(23).Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
    // Added after the record is stored, so a title that throws while its fields are built does not
    // count in the trailer total.
    aTotal += t.ValorDocumento().toDouble();
}

void TZOVaBanrisul::GerarRegistroTrailler400(TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    // The sum is kept in reais as a double and turned into cents once, with rounding: 0.1 + 0.2 is
    // slightly more than 0.3 and still gives 30. The record number follows the details, so a
    // header and three titles make the trailer 000005.
    r.Texto("9")
        .Espacos(26)
        .Zeros(int64_t(std::llround(aTotal * 100)), 13)
        .Espacos(354)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.Fim());
}

void TZOVaBanrisul::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    // The bank is checked before anything is changed, so a file from another bank leaves the
    // issuer and the titles as they were. A bank field that cannot be read counts as -1, which
    // does not match 41.
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 77, 3, -1) != fpNumero)
        throw EZOVaBoletoException(MensagemNaoRetorno(b.NomeArqRetorno));
    const std::string &h = aRetorno[0];
    std::string agencia = CnabLerTexto(h, 27, 4);
    std::string codigo = CnabLerTexto(h, 31, 9);
    // The thirteen positions normally hold four digits of agency and nine of code. Twelve digits
    // mean an agency of three, and the first reading split it wrongly: 123456789012 came out as
    // 1234 and 56789012. Reading again gives agency 0123 and code 456789012.
    if (OnlyNumber(agencia + codigo).size() == 12)
    {
        agencia = CnabZeros(CnabLerTexto(h, 27, 3), 4);
        codigo = CnabLerTexto(h, 30, 9);
    }
    b.NumeroArquivo = int(CnabLerNumero(h, 386, 9));
    b.DataArquivo = CnabLerData(h, 95, 6);
    // Compares numbers and not text, so leading zeros and punctuation make no difference: 0123
    // equals 123. The check is skipped when LeCedenteRetorno is set, because the file's data then
    // replace the issuer's.
    if (!b.LeCedenteRetorno && (CnabNumero(OnlyNumber(agencia)) != CnabNumero(OnlyNumber(ced.Agencia())) ||
                                CnabNumero(OnlyNumber(codigo)) != CnabNumero(OnlyNumber(ced.CodigoCedente))))
        throw EZOVaBoletoException("Agência\\Conta do arquivo inválido");
    // The issuer is changed only when the caller asks for the file's data.
    if (b.LeCedenteRetorno)
    {
        ced.Nome = CnabLerTexto(h, 47, 30);
        ced.setAgencia(agencia);
        ced.setConta(codigo);
    }

    // From here the earlier titles are gone. An exception inside the loop is not caught as it is
    // in LerRetorno240: it ends the reading at once and leaves the titles created so far in the
    // list.
    b.ListadeBoletos.Clear();
    // Eight digits and the two-digit key while reading; eight again however the reading ends, so the keys of the
    // titles made afterwards come out as before.
    struct Restaurar
    {
        // A struct local to a member function has the access rights of that function, which lets
        // its destructor set the bank's field. The destructor also runs when an exception leaves
        // the loop.
        TZOVaBanrisul &banco;
        ~Restaurar() { banco.fpTamanhoMaximoNossoNum = 8; }
    } restaurar{*this};
    fpTamanhoMaximoNossoNum = 10;
    // Skips the header and the last line, the trailer. The condition adds to i and does not
    // subtract from Count(), which keeps unsigned arithmetic from wrapping around for a very short
    // list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (!l.starts_with('1'))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.setNossoNumero(CnabCopy(l, 63, 10));
        const int64_t ocorrencia = CnabLerNumero(l, 109, 2);
        LerOcorrencia(t.OcorrenciaOriginal, int(ocorrencia));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 296, 6);
        // Decides by the code as read from the file, not by the type it was mapped to. The reasons
        // are five pairs of characters at 383, 385, 387, 389 and 391; blank pairs are skipped, but
        // the ones after them are still read.
        if (ocorrencia == 3 || ocorrencia == 16 || ocorrencia == 18)
            for (size_t m = 0; m < 5; ++m)
            {
                const std::string motivo = CnabCopy(l, 383 + 2 * m, 2);
                if (motivo == "  " || motivo.empty())
                    continue;
                // The code and its description are added together, so the same index in the two
                // lists refers to the same reason. The code is stored as read, and the trimmed
                // text is used for the search.
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, std::string_view(Trim(motivo))));
            }
    }
}

// ----- CNAB 240 -------------------------------------------------------------------------------------------------

std::string TZOVaBanrisul::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    // Taken once for both headers, so their dates agree even if the file is made around midnight.
    const TDateTime agora = Hoje();
    // The account block is shared but the agency width differs: the file header writes a 0 before
    // four digits, the batch header writes five digits. Its account is therefore one position
    // further on, with the agency at 54 and the account at 60, as LerRetorno240 reads them.
    const auto conta = [&](TZOVaRegistroCNAB &r, size_t larguraAgencia) {
        r.Zeros(OnlyNumber(c.Agencia()), larguraAgencia)
            .Brancos(c.AgenciaDigito, 1)
            .Zeros(OnlyNumber(c.Conta()), 12)
            .Brancos(c.ContaDigito, 1)
            .Espacos(1);
    };
    TZOVaRegistroCNAB arq(240);
    arq.Texto("041")
        .Texto("0000")
        .Texto("0")
        .Espacos(9)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Zeros(OnlyNumber(c.Convenio), 13)
        .Espacos(7)
        .Texto("0");
    conta(arq, 4);
    arq.Brancos(c.Nome, 30)
        .Brancos("BANRISUL", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Texto("040")
        .Texto("00000")
        .Espacos(69);
    TZOVaRegistroCNAB lote(240);
    lote.Texto("041")
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Texto("00")
        .Texto("020")
        .Espacos(1)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Zeros(OnlyNumber(c.Convenio), 13)
        .Espacos(7);
    conta(lote, 5);
    lote.BrancosEsq(c.Nome, 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // Both headers go back as one string, so they take one entry in the remittance list.
    // GerarRegistroTrailler240 counts on this when it derives the totals from the number of
    // entries.
    return CnabJuntar(arq, lote);
}

std::string TZOVaBanrisul::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const int diasProtesto = t.DataProtesto().value() > 0 ? DiasEntre(t.DataProtesto(), t.Vencimento()) : 0;
    std::string baixa = t.Instrucao2;
    // In this layout Instrucao2 is the write-off code and goes into one position, so it must be
    // empty, 0, 1 or 2. A title with the 18 that suits CNAB 400 is refused here, before any
    // segment is built.
    if (!baixa.empty() && baixa != "0" && baixa != "1" && baixa != "2")
        throw EZOVaBoletoException("Código de Baixa/Devolução informado incorretamente!");
    // An empty code is derived from the dates: 1 when the write-off date is after the due date,
    // otherwise a blank. The title itself is not changed.
    if (baixa.empty())
        baixa = t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento() ? "1" : " ";
    // Worked out once and written by inicio in each segment, so P, Q and R of a title carry the
    // same movement.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    std::string carteira = "1";
    switch (t.CaracTitulo)
    {
    case tcVinculada: carteira = "2"; break;
    case tcCaucionada: carteira = "3"; break;
    case tcDescontada: carteira = "4"; break;
    default: break;
    }
    // 0 means no discount, 1 a discount with a date and 3 one without. The date and amount written
    // later depend on the same ValorDesconto test, so a date left in a title without discount is
    // not sent.
    std::string desconto = "0";
    if (t.ValorDesconto > 0)
        desconto = t.DataDesconto.value() > 0 ? "1" : "3";

    // Segments numbered as they are written, one after the other through the whole batch.
    int seq = fSegmentos;
    // Each call takes the next number, so it has to run in the order in which the segments are
    // written. A first title with a fine uses 1, 2 and 3, and the next one starts at 4. The count
    // is kept in seq until the title is complete.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        r.Texto("04100013").Zeros(++seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };
    TZOVaRegistroCNAB p(240);
    inicio(p, "P");
    p.Zeros(OnlyNumber(c.Agencia()), 5)
        .Brancos(c.AgenciaDigito, 1)
        .Zeros(OnlyNumber(c.Conta()), 12)
        .Brancos(c.ContaDigito, 1)
        .Espacos(1)
        .Zeros(OnlyNumber(MontarCampoNossoNumero(t)), 10)
        .Espacos(10)
        .Texto(carteira)
        .Texto("10")
        .Texto(c.ResponEmissao == tbCliEmite ? "2" : "1")
        .Texto("0")
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000002")
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataProcessamento, "ddmmyyyy");
    // The interest code, date and amount take 1 + 8 + 15 = 24 positions, and the zeros of the
    // other branch fill exactly those, so the discount code stays at 142.
    if (t.DataMoraJuros.value() > 0)
        p.Texto("1").Data(t.DataMoraJuros, "ddmmyyyy").Valor(t.ValorMoraJuros, 15);
    else
        p.Repete('0', 24);
    p.Texto(desconto)
        .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.NumeroDocumento, 15)
        .Espacos(10)
        .Texto(diasProtesto > 0 ? "1" : "0")
        .Zeros(DiasNoCampo("Prazo de protesto", diasProtesto, 2), 2)
        .Texto(baixa.substr(0, 1));
    // Three positions allow up to 999 days. The test looks at the date itself, so days are also
    // written when the code came from Instrucao2.
    if (t.DataBaixa.value() > 0)
        p.Zeros(DiasNoCampo("Prazo de baixa", DiasEntre(t.DataBaixa, t.Vencimento()), 3), 3);
    else
        p.Espacos(3);
    p.Texto("09").Repete('0', 10).Espacos(1);

    TZOVaRegistroCNAB q(240);
    inicio(q, "Q");
    q.Texto(s.Pessoa == pJuridica ? "2" : "1")
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro, 40)
        .Brancos(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Repete('0', 16)
        .Espacos(40)
        .Texto("000")
        .Espacos(28);

    std::string texto = CnabJuntar(p, q);
    if (t.PercentualMulta > 0)
    {
        // Segment R carries the fine as an amount (code 1): a fixed fine is that amount, a rate is applied to the
        // document amount.
        const int64_t multa = t.MultaValorFixo
                                  ? CnabCentesimos(t.PercentualMulta)
                                  : CnabCentesimos(t.ValorDocumento().toDouble() * t.PercentualMulta / 100);
        TZOVaRegistroCNAB r(240);
        inicio(r, "R");
        r.Repete('0', 48)
            .Texto("1")
            .Data(t.DataMulta, "ddmmyyyy")
            .Zeros(multa, 15)
            .Espacos(90)
            .Repete('0', 28)
            .Espacos(33);
        // Segment R joins the text of P and Q and does not become an entry of its own. The trailer
        // depends on one entry per title and learns about the extra line from FiQtdSegmentoR.
        texto += "\r\n" + r.Fim();
        ++FiQtdSegmentoR;
    }
    // The numbering is stored once all segments exist. If a field throws before this point, the
    // next title reuses the numbers and the batch has no gap.
    fSegmentos = seq;
    // Summed as whole cents, so the batch total does not pick up the rounding errors of a
    // floating-point sum.
    fTotalLote += CnabCentavos(t.ValorDocumento());
    return texto;
}

std::string TZOVaBanrisul::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The list has one entry for the two headers and one per title, so e is the number of titles
    // plus one. With three titles, one of them fined, e is 4: the batch has 2 * 4 + 1 = 9 records,
    // namely its header and trailer, six P and Q segments and one R, and e - 1 gives the 3 titles.
    const int64_t e = int64_t(aRemessa.Count());
    TZOVaRegistroCNAB lote(240);
    lote.Texto("04100015")
        .Espacos(9)
        .Zeros(2 * e + FiQtdSegmentoR, 6)
        .Zeros(e - 1, 6)
        .Zeros(fTotalLote, 17)
        .Repete('0', 77)
        .Espacos(117);
    TZOVaRegistroCNAB arq(240);
    // The two added records are the file header and this trailer, so the example of nine batch
    // records gives 11.
    TrailerArquivo240(arq, 2 * e + FiQtdSegmentoR + 2);
    // Cleared after both trailers have used it; doing it earlier would leave the R segments out of
    // the file total.
    FiQtdSegmentoR = 0;
    return CnabJuntar(lote, arq);
}

void TZOVaBanrisul::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 1, 3, -1) != fpNumero)
        throw EZOVaBoletoException(MensagemNaoRetorno(b.NomeArqRetorno));
    // Gives the lote reference something to bind to when the file has a single line. Being static,
    // it lives longer than every use of the reference.
    static const std::string vazia;
    const std::string &h = aRetorno[0];
    const std::string &lote = aRetorno.Count() > 1 ? aRetorno[1] : vazia;
    const std::string agencia = CnabLerTexto(lote, 54, 5);
    const std::string conta = CnabLerTexto(lote, 60, 12);
    const bool fisica = CnabCopy(h, 18, 1) == "1";
    // The batch header holds the number in 14 positions; for a person the three on the left are
    // padding, and the rightmost 11 digits are kept. The kind of person comes from the file
    // header.
    const std::string cnpjcpf = CnabDireita(OnlyNumber(CnabCopy(lote, 20, 14)), fisica ? 11 : 14);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    b.DataArquivo = CnabLerData(h, 144, 8);
    b.DataCreditoLanc = CnabLerData(lote, 200, 8);
    const std::string falha =
        "Não foi possível realizar a leitura do arquivo de retorno \"" + b.NomeArqRetorno + "\" do(a) BANRISUL";
    // Every failure in this block, from the check or from the setters, is reported with the same
    // general text, and the original message is dropped.
    try
    {
        // The file has the agency in five digits and the issuer in four: 00123 becomes the number
        // 123 and then 0123 before the comparison.
        ValidarDadosRetorno(CnabZeros(CnabNumero(agencia), size_t(fpTamanhoAgencia)), conta, cnpjcpf, false);
        if (b.LeCedenteRetorno)
        {
            ced.Nome = CnabLerTexto(h, 73, 30);
            ced.setCNPJCPF(cnpjcpf);
            ced.TipoInscricao = fisica ? pFisica : pJuridica;
            ced.Convenio = CnabLerTexto(lote, 34, 13);
            ced.setAgencia(agencia);
            ced.AgenciaDigito = CnabLerTexto(lote, 59, 1);
            ced.setConta(conta);
            ced.ContaDigito = CnabLerTexto(lote, 72, 1);
        }
    }
    catch (const EZOVaBoletoException &)
    {
        throw EZOVaBoletoException(falha);
    }

    b.ListadeBoletos.Clear();
    std::string pares, ilegivel; // the first field that could not be read, so the user sees which one
    for (size_t i = 2; i + 3 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 14, 1) != "T")
            continue;
        const std::string &u = aRetorno[i + 1];
        // Created outside the try block, so a title whose pair fails stays in the list with the
        // fields read up to that point.
        TZOVaTitulo &t = b.CriarTituloNaLista();
        try
        {
            const std::string ocorrencia = CnabCopy(l, 16, 2);
            // The letters AB cannot be read as a number, so they are replaced by kEmTransito first
            // and the numeric reading runs for other codes.
            t.OcorrenciaOriginal.Tipo =
                CodOcorrenciaToTipo(ocorrencia == "AB" ? kEmTransito : int(CnabLerNumero(l, 16, 2)));
            // Takes eight of the ten characters, leaving out the two-digit key that follows the
            // number. LerRetorno400 instead reads all ten.
            t.setNossoNumero(Trim(CnabCopy(l, 38, size_t(fpTamanhoMaximoNossoNum))));
            t.setCarteira(CnabCopy(l, 58, 1));
            t.NumeroDocumento = CnabLerTexto(l, 59, 15);
            t.SeuNumero = t.NumeroDocumento;
            t.setVencimento(CnabLerData(l, 74, 8));
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            const std::string pessoa = CnabCopy(l, 133, 1);
            t.Sacado.Pessoa = pessoa == "1" ? pFisica : pessoa == "2" ? pJuridica : pOutras;
            // The field fills 134 to 148 with the number on the right: 11 digits start at 138, 14
            // start at 135, and other kinds keep the whole field.
            t.Sacado.CNPJCPF = pessoa == "1"   ? CnabCopy(l, 138, 11)
                               : pessoa == "2" ? CnabCopy(l, 135, 14)
                                               : CnabCopy(l, 134, 15);
            t.Sacado.NomeSacado = CnabLerTexto(l, 149, 40);
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            for (size_t m = 0; m < 5; ++m)
            {
                const std::string motivo = CnabCopy(l, 214 + 2 * m, 2);
                if (motivo == "  " || motivo.empty())
                    continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, std::string_view(Trim(motivo))));
            }
            LerValoresSegmentoU(t, u);
            // Set after LerValoresSegmentoU, so the values read here at 78 and 93 are the ones
            // that remain in the title.
            t.ValorPago = CnabLerValor(u, 78, 15);
            t.ValorRecebido = CnabLerValor(u, 93, 15);
        }
        catch (const EZOVaBoletoException &e)
        {
            // Counts lines from one, as a text editor does: i = 2 is reported as 3/4. The loop
            // then goes on with the next pair, so one bad title does not stop the others.
            pares += (pares.empty() ? "" : ", ") + std::to_string(i + 1) + "/" + std::to_string(i + 2);
            if (ilegivel.empty() && dynamic_cast<const EZOVaCampoIlegivel *>(&e))
                ilegivel = e.what();
        }
    }
    // Thrown after the whole file has been read: the caller gets the exception, and the list
    // already holds the titles. The message names every failed pair and adds the text of the first
    // unreadable field, if there was one.
    if (!pares.empty())
        throw EZOVaBoletoException(falha + " (linhas " + pares + ")" + (ilegivel.empty() ? "" : ": " + ilegivel));
}
