// ZOVaBancoSantander.cpp - Banco Santander (033), "Layout de Arquivos - Padrão FEBRABAN 240 posições" and the
// bank's "Layout de Arquivo - 400 posições" for collection.
#include "boleto/banks/ZOVaBancoSantander.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"

namespace
{

// ----- return occurrences (segment T 016-017, CNAB 400 positions 109-110) -------------------------------------

constexpr TZOVaCodigoTipo kRetorno240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// Codes 17, 24, 25 and 26 mean something else here than in the 240 layout: 17 is a settlement at
// the notary in this table and a settlement after write-off in kRetorno240. The DDA answers sit at
// 35 to 37 instead of 51 to 53.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {17, toRetornoLiquidadoEmCartorio},           {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar}, {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {35, toRetornoTituloDDAReconhecidoPagador},   {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
};

// Codes that read the same in both layouts. 17, 24, 25 and 26 are absent because the layouts
// disagree on them; a new code belongs here only if both layouts give it one meaning.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {32, toRetornoIOFInvalido},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
};

// The initialisers go by position: 240, 400, common. Lookups pass a flag for the 240 layout along
// with this set, so swapped tables would translate 17 and 24 to 26 with the wrong layout's
// meaning.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};

// Keyed by the codes of kRetorno240. A code added there needs its text here too, or the
// description falls through to kTextoComum and may end up empty.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {17, "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, "24-Retirada de Cartório/Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {51, "51-Título DDA Reconhecido Pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, "53-Título DDA Recusado Pela CIP"},
};

// The counterpart of kRetorno400, with the same seven codes; 25 reads as a protest request here
// and as protested and written off in the 240 table.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {17, "17-Liquidado em Cartório"},
    {24, "24-Custas de Cartório"},
    {25, "25-Protestar Título"},
    {26, "26-Sustar Protesto"},
    {35, "35-Título DDA Reconhecido Pelo Sacado"},
    {36, "36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, "37-Título DDA Recusado Pela CIP"},
};

// Holds the same codes as kRetornoComum and is searched after the layout's own table, so the two
// lists have to grow together.
constexpr TZOVaCodigoTexto kTextoComum[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Tít.Confirmada"},
    {3, "03-Entrada Tít.Rejeitada"},
    {4, "04-Transf. de Carteira/Entrada"},
    {5, "05-Transf. de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa Automática"},
    {10, "10-Tít.Baix.Conf.Instrução"},
    {11, "11-Em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Prorrogação de Vencimento"},
    {15, "15-Confirmação de Protesto"},
    {16, "16-Tít.Já Baixado/Liquidado"},
    {19, "19-Recebimento da Instrução Protesto"},
    {20, "20-Recebimento da Instrução Não Protestar"},
    {21, "21-Tít. Enviado a Cartório"},
    {22, "22-Tít. Retirado de Cartório"},
    {23, "23-Remessa a Cartório"},
    {27, "27-Confirmação alt.de outros dados"},
    {28, "28-Débito de tarifas e custas"},
    {29, "29-Ocorrência do sacado"},
    {30, "30-Alteração de dados rejeitada"},
    {32, "32-Código IOF Inválido"},
    {38, "38-Recebimento da Instrução Não Protestar"},
};

// ----- remittance movement codes ------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {18, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarOutrosDados},
    {98, toRemessaNaoProtestar},
};

// CNAB 400 has no discount or other-data instructions: those register (code 01).
constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {98, toRemessaNaoProtestar},
};

// ----- reasons ------------------------------------------------------------------------------------------------

constexpr TZOVaCodigoTexto kRejeicao240[] = {
    {1, "Codigo do banco invalido"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {92, "Data de Desconto Inválida"},
};

// The numbers overlap with kRejeicao240: reason 1 is a settlement by balance here and an invalid
// bank code there. The occurrence of the title decides which table applies.
constexpr TZOVaCodigoTexto kLiquidacao240[] = {
    {1, "01-Por saldo"},
    {2, "02-Por conta"},
    {3, "03-No próprio banco"},
    {4, "04-Compensação eletrônica"},
    {5, "05-Compensação convencional"},
    {6, "06-Arquivo magnético"},
    {7, "07-Após feriado local"},
    {8, "08-Em cartório"},
    {9, "09-Pagamento Parcial"},
};

// In CNAB 400 the reasons have three digits and one table serves whatever the occurrence is.
constexpr TZOVaCodigoTexto kMotivos400[] = {
    {1, "001-NOSSO NUMERO NAO NUMERICO"},
    {30, "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {51, "051-TITULO NAO ENCONTRADO"},
    {92, "092-NOSSO NUMERO JA CADASTRADO"},
    {218, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// ----- species ------------------------------------------------------------------------------------------------

constexpr std::pair<const char *, const char *> kEspecies240[] = {
    {"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"}, {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
// The numbers differ from kEspecies240, so the two tables cannot stand in for each other: DS is 04
// there and 06 here, NP is 12 there and 02 here.
constexpr std::pair<const char *, const char *> kEspecies400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
// The species the CNAB 400 return codes (174-175); 07 reads back as "LS".
constexpr TZOVaCodigoTexto kEspeciesRetorno400[] = {{1, "DM"}, {2, "NP"}, {3, "NS"},  {5, "RC"},
                                                    {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};

// Accepts the initials or the bank's own code, so "DM" and "02" both give "02". The match is exact
// apart from outer blanks, and anything unlisted stops the title with an exception instead of
// going out under a wrong species.
std::string Especie240(const std::string &especie)
{
    const std::string e = Trim(especie);
    for (const auto &[sigla, codigo] : kEspecies240)
        if (e == sigla || e == codigo)
            return codigo;
    throw EZOVaBoletoException("Espécie de documento informada incorretamente!");
}

// The CNAB 400 wallet code (108) from the modality: 101 is 5, 102 is 4, 201 is 6; other numbers as they are.
int64_t CodigoCarteira400(const std::string &carteira)
{
    // Numbers without a translation pass through, so a wallet already given as the one-digit code,
    // as a CNAB 400 return carries it, stays as it is.
    const int64_t n = CnabNumero(carteira);
    return n == 101 ? 5 : n == 102 ? 4 : n == 201 ? 6 : n;
}

// Counts calendar days: the time of day is dropped from both dates before subtracting, so 18:00 on
// one day to 06:00 on the next is 1 and not 0. The result is negative when the second date comes
// first.
int DiasApos(TDateTime de, TDateTime ate)
{
    return int(std::floor(ate.value()) - std::floor(de.value()));
}

// Guards the two-digit day fields: 0 and 99 pass, while 100 or a negative interval throws. The
// field name in the message tells the user which term to correct.
int64_t DiasNoCampo(const char *campo, int dias)
{
    if (dias < 0 || dias > 99)
        throw EZOVaBoletoException(std::string(campo) + " (" + std::to_string(dias) +
                                   " dias) não cabe nos 2 dígitos do arquivo do Santander");
    return dias;
}

} // namespace

TZOVaBancoSantander::TZOVaBancoSantander(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 33;
    fpDigito = 7;
    fpNome = "Santander";
    // The length without the check digit. The 240 return and the barcode work with thirteen, these
    // twelve and the digit.
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoCarteira = 3;
    // Both return readers pad the account with zeros to this width before they hand it to
    // ValidarDadosRetorno.
    fpTamanhoConta = 11;
}

// Has to run before the first title of a file. GerarRegistroHeader240 does not reset fSegmentos,
// so without this call the segment numbers and the trailer counts would run on from the previous
// file.
void TZOVaBancoSantander::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    FvTotalTitulos = 0;
    fSegmentos = 0;
}

// ----- nosso número, issuer field and barcode -----------------------------------------------------------------

std::string TZOVaBancoSantander::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 11, weights 2 to 9 from the right; remainders 0 and 1 give 0 (manual "Cálculo do dígito do Nosso
    // Número").
    fpModulo.CalculoPadrao();
    // The upper weight is set after CalculoPadrao so that the general setup does not decide it.
    // For number 123 the sum is 3x2 + 2x3 + 1x4 = 16, the remainder by 11 is 5 and the digit is 6.
    fpModulo.setMultiplicadorFinal(9);
    fpModulo.setDocumento(t.NossoNumero());
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, hence the 0.
    // Remainder 10 gives 1.
    return std::to_string(r < 2 ? 0 : 11 - r);
}

// Pads to the full twelve digits and appends the digit after a blank: number 123 prints as
// "000000000123 6".
std::string TZOVaBancoSantander::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return CnabZeros(t.NossoNumero(), 12) + " " + CalcularDigitoVerificador(t);
}

// Depends on the issuer alone, so the title is not used. Agency 1234 with digit 5 and code 7654321
// gives "1234-5/7654321".
std::string TZOVaBancoSantander::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// The widths 1 + 7 + 13 + 1 + 3 fill the 25 positions of the free field. Issuer code 1234567,
// number 123 with digit 6 and modality 101 give 9123456700000000012360101. The digit comes from
// the same method as the printed number, so the two agree.
std::string TZOVaBancoSantander::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Free field: "9", issuer code, nosso número with its digit, IOS "0", the agreement's modality.
    return MontarCodigoBarrasComCampoLivre(
        t, "9" + CnabIdentificador("Código do Cedente", Trim(c.CodigoCedente), 7) +
               CnabIdentificador("Nosso Número", t.NossoNumero() + CalcularDigitoVerificador(t), 13) + "0" +
               CnabIdentificador("Modalidade", Trim(c.Modalidade), 3));
}

// ----- code tables --------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoSantander::CodOcorrenciaToTipo(int codigo) const
{
    // LayoutRemessa picks the table for returns as well, so it must match the file being read. 52
    // is a DDA answer under c240 and another occurrence under c400; 18 is in no table and reads as
    // another occurrence in both.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoSantander::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // A member that none of the tables holds comes out as "02". The way back from a member is
    // therefore not always the code that was read: 18 becomes another occurrence, and that gives
    // "02".
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaBancoSantander::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from the member to its code and from the code to the text, so the description follows
    // the same layout choice and the same "02" fallback as TipoOCorrenciaToCod.
    const int codigo = StrToIntDef(TipoOCorrenciaToCod(t), 0);
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The explicit span gives both branches one type even when the two tables differ in length.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    // The layout tables share no code with the common one, so this second search only fills gaps
    // and never replaces a layout's own text.
    if (!texto)
        texto = ZOVaProcurarTexto(kTextoComum, codigo);
    return texto ? texto : "";
}

std::string TZOVaBancoSantander::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // CNAB 400 looks at the number alone and ignores the occurrence. An unlisted one still shows
    // its number: 77 gives "077 - Outros Motivos".
    if (Boleto().LayoutRemessa == c400)
    {
        const char *texto = ZOVaProcurarTexto(kMotivos400, motivo);
        return texto ? texto : CnabZeros(motivo, 3) + " - Outros Motivos";
    }
    const char *texto = nullptr;
    // In CNAB 240 the occurrence gives the number its meaning: reason 1 on a refused registration
    // is an invalid bank code, on a settlement it is a payment by balance. Occurrences outside
    // both groups, such as an automatic write-off, get the general wording.
    switch (t)
    {
    case toRetornoComandoRecusado:
    case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao240, motivo); break;
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro: texto = ZOVaProcurarTexto(kLiquidacao240, motivo); break;
    default: return ZOVaOutrosMotivos(motivo);
    }
    // Within the two groups an unlisted number gives an empty text. LerRetorno240 adds it all the
    // same, so the lists of codes and descriptions keep the same length.
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoSantander::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // The 240 table serves both layouts because it contains each pair of kRemessa400. Code 01 is
    // not listed and reaches the registration through the default, as does any unknown code.
    return ZOVaProcurarTipo(kRemessa240, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 240 -----------------------------------------------------------------------------------------------

std::string TZOVaBancoSantander::GerarRegistroHeader240(int numeroRemessa)
{
    // Returns two records in one string, the file header and the header of the single batch.
    // Neither is counted in fSegmentos; the trailer adds them.
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string numero = CnabZeros(Trim(OnlyNumber(c.CNPJCPF())), 15);
    const TDateTime hoje = Hoje();
    // The fields have no names, only their order and width, and the widths add up to 240. Changing
    // one shifts all that follow: the date must stay at 144-151 and the file number at 158-163,
    // where LerRetorno240 also looks for them in a return.
    TZOVaRegistroCNAB arq(240);
    arq.Texto("033")
        .Texto("0000")
        .Texto("0")
        .Espacos(8)
        .Texto(inscricao)
        .Texto(numero)
        .BrancosEsq(c.CodigoTransmissao, 15)
        .Espacos(25)
        .Brancos(c.Nome, 30)
        .Brancos("BANCO SANTANDER", 30)
        .Espacos(10)
        .Texto("1")
        .Data(hoje, "ddmmyyyy")
        .Espacos(6)
        .Zeros(numeroRemessa, 6)
        .Texto("040")
        .Espacos(74);
    // Batch 0001 is the only one in the file, and the detail segments and the batch trailer repeat
    // its number. The remittance number takes eight positions here and six in the file header.
    TZOVaRegistroCNAB lote(240);
    lote.Texto("033")
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Espacos(2)
        .Texto("030")
        .Espacos(1)
        .Texto(inscricao)
        .Texto(numero)
        .Espacos(20)
        .BrancosEsq(c.CodigoTransmissao, 15)
        .Espacos(5)
        .Brancos(c.Nome, 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(hoje, "ddmmyyyy")
        .Espacos(41);
    return arq.FimMaiusculas() + "\r\n" + lote.FimMaiusculas();
}

std::string TZOVaBancoSantander::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // An occurrence without an entry in kRemessa240 goes out as 01, which further down also means
    // that all four segments are written.
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // Agency and digit share five positions: 1234 with digit 5 becomes "12345".
    const std::string agencia = CnabZeros(OnlyNumber(c.Agencia()) + c.AgenciaDigito, 5);
    // Keeps the last nine digits of a longer account and fills a shorter one with zeros, then adds
    // one position for the check digit. Segment P carries this ten-position value twice.
    const std::string conta =
        CnabZeros(CnabDireita(OnlyNumber(c.Conta()), 9), 9) + CnabZeros(OnlyNumber(c.ContaDigito), 1);
    const std::string digito = CalcularDigitoVerificador(t);

    std::string tipoCobranca;
    switch (c.CaracTitulo)
    {
    case tcVinculada:
    case tcSimplesRapComReg: tipoCobranca = "5"; break;
    case tcCaucionada: tipoCobranca = "3"; break;
    case tcDescontada: tipoCobranca = "4"; break;
    case tcCaucionadaRapComReg: tipoCobranca = "6"; break;
    default: tipoCobranca = "1"; break; // simple collection, also for kinds the bank does not list
    }
    const std::string especie = Especie240(t.EspecieDoc);
    const bool juros = t.ValorMoraJuros > 0;
    // The code follows the amount first: without interest it is "3", whatever the title's own code
    // says, and the interest date is left empty. With interest and no code it is "1", whose value
    // is sent in cents; "2" has its value built by FormatarMoraJurosRemessa.
    const std::string codMora = juros ? (t.CodigoMora().empty() ? "1" : t.CodigoMora()) : "3";
    std::string codDesconto = "0";
    if (t.TipoDesconto == tdValorFixoAteDataInformada)
        codDesconto = "1";
    else if (t.TipoDesconto == tdPercentualAteDataInformada)
        codDesconto = "2";

    // Protest and write-off codes; the title's own instructions are read, not rewritten.
    std::string protesto = Trim(t.Instrucao1);
    int64_t diasProtesto = 0;
    // Both a protest date and a positive number of days are needed; otherwise the code is "0" with
    // zero days, even if Instrucao1 asks for protest.
    if (t.DataProtesto().value() != 0 && t.DiasDeProtesto() > 0)
    {
        // A valid code in Instrucao1 is kept. Anything else is replaced according to the kind of
        // days: "06" with 5 working days goes out as code "2" and "05".
        if (protesto != "0" && protesto != "1" && protesto != "2" && protesto != "3" && protesto != "9")
            protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1";
        diasProtesto = DiasNoCampo("Prazo de protesto", t.DiasDeProtesto());
    }
    else
        protesto = "0";
    // Empty means "2" here, while any value other than 1, 2 or 3 stops the title.
    std::string baixa = Trim(t.Instrucao2);
    if (baixa.empty())
        baixa = "2";
    else if (baixa != "1" && baixa != "2" && baixa != "3")
        throw EZOVaBoletoException("Código de Baixa/Devolução informado incorretamente!");
    // The term runs from the due date: due on 10 March and written off on 9 April gives 30. A
    // write-off date before the due date gives a negative term, which DiasNoCampo refuses.
    const int64_t diasBaixa =
        t.DataBaixa.value() > 0 ? DiasNoCampo("Prazo de baixa", DiasApos(t.Vencimento(), t.DataBaixa)) : 0;

    // Serves payer and guarantor alike; a person of neither kind goes out as "9".
    const auto tipoPessoa = [](TZOVaPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; };
    const TZOVaSacadoAvalista &av = s.SacadoAvalista;
    // A registration goes with its payer, fine and messages (P, Q, R, S); an instruction is segment P alone. The
    // numbers run on from the titles before, so a file that mixes both stays consecutive.
    const bool registro = movimento == "01";
    // Numbering works on a local copy that goes back to fSegmentos after the records are complete.
    // If a field throws on the way, the member keeps its value and the next title does not leave a
    // gap.
    int seq = fSegmentos;
    // Writes the 17 positions that open each segment and takes the next number through the
    // captured seq, so the order of the calls is the order of the numbers. A registration first in
    // the file takes 1 to 4, an instruction after it 5, and the next registration starts at 6.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        r.Texto("033").Texto("0001").Texto("3").Zeros(++seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };

    TZOVaRegistroCNAB p(240);
    inicio(p, "P");
    // The order here is the bank's layout. The nosso número goes together with its check digit in
    // thirteen positions: 123 with digit 6 becomes 0000000001236.
    p.Texto(agencia.substr(0, 5))
        .Texto(conta)
        .Texto(conta)
        .Espacos(2)
        .Zeros(std::to_string(CnabNumero(t.NossoNumero() + digito)), 13)
        .Texto(tipoCobranca)
        .Texto(c.TipoCarteira == tctRegistrada ? "1" : "2")
        .Texto(c.TipoDocumento == 2 ? "2" : "1")
        .Espacos(2)
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("0000")
        .Texto("0")
        .Espacos(1)
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(codMora.substr(0, 1))
        .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
        .Texto(codMora == "2" ? FormatarMoraJurosRemessa(15, t) : CnabZeros(CnabCentavos(t.ValorMoraJuros), 15))
        .Texto(codDesconto)
        .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero, 25)
        .Texto(protesto.substr(0, 1))
        .Zeros(diasProtesto, 2)
        .Texto(baixa)
        .Texto("0")
        .Zeros(diasBaixa, 2)
        .Texto("00")
        .Espacos(11);
    // An instruction ends here and raises the count by one, so the payer's data is neither read
    // nor sent.
    if (!registro)
    {
        std::string texto = p.Fim();
        fSegmentos = seq;
        return texto;
    }

    // Punctuation is removed before the split, so 12345-678 goes out as "12345" and "678".
    const std::string cep = OnlyNumber(s.CEP);
    TZOVaRegistroCNAB q(240);
    inicio(q, "Q");
    // The guarantor's type is "0" when no document number is given; the fields of the guarantor
    // stay in place, so the record keeps its 240 positions.
    q.Texto(tipoPessoa(s.Pessoa))
        .Zeros(Trim(OnlyNumber(s.CNPJCPF)), 15)
        .Brancos(Trim(s.NomeSacado), 40)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Brancos(Trim(s.Bairro), 15)
        .Zeros(CnabCopy(cep, 1, 5), 5)
        .Zeros(CnabCopy(cep, 6, 3), 3)
        .Brancos(Trim(s.Cidade), 15)
        .Brancos(s.UF, 2)
        .Texto(av.CNPJCPF.empty() ? "0" : tipoPessoa(av.Pessoa))
        .Zeros(OnlyNumber(av.CNPJCPF), 15)
        .Brancos(av.NomeAvalista, 40)
        .Texto("000000000000")
        .Espacos(19);

    const bool multa = t.PercentualMulta > 0;
    // A message line that does not exist comes back empty instead of being read past the end, so
    // the fixed fields below can ask for it without a check.
    const auto linha = [&](size_t i) { return i < t.Mensagem.Count() ? t.Mensagem[i] : std::string(); };
    TZOVaRegistroCNAB r(240);
    inicio(r, "R");
    // The record is written without a fine too: the type is then "2", with an empty date and a
    // zero value. The first two message lines travel here.
    r.Texto("0")
        .Repete('0', 8)
        .Repete('0', 15)
        .Espacos(24)
        .Texto(multa && t.MultaValorFixo ? "1" : "2")
        .Data(multa ? t.DataMulta : TDateTime(), "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Brancos(linha(0), 40)
        .Brancos(linha(1), 40)
        .Espacos(61);

    TZOVaRegistroCNAB seg(240);
    inicio(seg, "S");
    seg.Texto("2");
    // Lines three to seven of the message, five fields of 40; further lines are not sent. The
    // segment goes out even when all five are blank, which keeps a registration at four segments.
    for (size_t i = 2; i < 7; ++i)
        seg.Brancos(t.Mensagem.Count() > 2 ? linha(i) : std::string(), 40);
    seg.Espacos(22);
    std::string texto = CnabJuntar(p, q, r, seg);
    fSegmentos = seq;
    return texto;
}

std::string TZOVaBancoSantander::GerarRegistroTrailler240(TStringList &)
{
    // The counts are of the segments written, whatever mix of registrations and instructions the file holds.
    TZOVaRegistroCNAB lote(240);
    // The batch count adds its own header and trailer to the segments, and the file count below
    // adds the file header and trailer as well. One registration and one instruction are 5
    // segments, so 7 and 9. Counting strings would not do, since GerarRegistroTransacao240 returns
    // up to four records in one.
    lote.Zeros(fpNumero, 3).Texto("0001").Texto("5").Espacos(9).Zeros(fSegmentos + 2, 6).Espacos(6).Espacos(211);
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, fSegmentos + 4, "      ");
    return CnabJuntar(lote, arq);
}

void TZOVaBancoSantander::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 1, 3, -1) != fpNumero)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do banco\r\n" + fpNome);
    const std::string &h = aRetorno[0];
    const std::string codigo = CnabCopy(h, 53, 9);
    const std::string nome = CnabLerTexto(h, 73, 30);
    const std::string agencia = CnabCopy(h, 33, 4);
    const std::string agenciaDigito = CnabCopy(h, 37, 1);
    // The file has nine digits and the issuer's account eleven, so 123456789 becomes 00123456789.
    const std::string conta = CnabZeros(OnlyNumber(CnabCopy(h, 38, 9)), size_t(fpTamanhoConta));
    const std::string contaDigito = CnabCopy(h, 47, 1);
    const bool fisica = CnabCopy(h, 17, 1) == "1";
    // The document is right-aligned in 18-32: the eleven digits of a person start at 22, the
    // fourteen of a company at 19.
    const std::string cnpjcpf = fisica ? CnabCopy(h, 22, 11) : CnabCopy(h, 19, 14);
    // The values stay in locals up to here, so ValidarDadosRetorno sees the file's data while the
    // issuer still holds its own. The assignments below must not move above this call.
    ValidarDadosRetorno(agencia, conta, cnpjcpf, false);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        ced.CodigoCedente = codigo;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = agenciaDigito;
        ced.setConta(conta);
        ced.ContaDigito = contaDigito;
        ced.TipoInscricao = fisica ? pFisica : pJuridica;
    }
    b.DataArquivo = CnabLerData(h, 144, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));

    // Twelve digits and the check digit while reading; twelve again however the reading ends.
    // The occurrence of a segment T (016-017) and, for a refusal, settlement or write-off, its reasons.
    const auto DoVerOcorrencia = [this](TZOVaTitulo &t, const std::string &l) {
        const std::string ocorrencia = CnabCopy(l, 16, 2);
        // Every code takes the table's member; one the bank has not published reads as another occurrence.
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
        // For other occurrences positions 209-218 are not taken as reasons.
        if (ocorrencia == "03" || ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17" ||
            ocorrencia == "26" || ocorrencia == "30")
            for (size_t m = 0; m < 5; ++m)
            {
                // Five fields of two digits, at 209, 211, 213, 215 and 217. Zero marks an unused
                // one and is skipped.
                const size_t pos = 209 + 2 * m;
                if (const int motivo = int(CnabLerInt(l, pos, 2)); motivo > 0)
                {
                    // The code is kept as it stands in the file and its text is added with it, so
                    // the same index in both lists refers to one reason. LerOcorrencia has to come
                    // first, as the text depends on the type it sets.
                    t.MotivoRejeicaoComando.Add(CnabCopy(l, pos, 2));
                    t.DescricaoMotivoRejeicaoComando.Add(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
                }
            }
    };
    // The first function takes segment T and the second segment U. The reading length of thirteen
    // is needed because the first one stores the number with its check digit.
    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            t.setNossoNumero(CnabCopy(l, 41, 13));
            t.setCarteira(CnabCopy(l, 54, 1));
            t.NumeroDocumento = CnabCopy(l, 55, 15);
            t.setVencimento(CnabLerData(l, 70, 8));
            t.setValorDocumento(CnabLerValor(l, 78, 15));
            t.SeuNumero = CnabCopy(l, 101, 25);
            // The payer's document fills 129-143. A person's eleven digits are its last ones, from
            // 133; for a company all fifteen positions are taken, the leading zero included.
            if (CnabCopy(l, 128, 1) == "1")
            {
                t.Sacado.Pessoa = pFisica;
                t.Sacado.CNPJCPF = CnabLerTexto(l, 133, 11);
            }
            else
            {
                t.Sacado.Pessoa = pJuridica;
                t.Sacado.CNPJCPF = CnabLerTexto(l, 129, 15);
            }
            t.Sacado.NomeSacado = CnabLerTexto(l, 144, 40);
            t.ValorDespesaCobranca = CnabLerValor(l, 194, 15);
            DoVerOcorrencia(t, l);
        },
        [&](TZOVaTitulo &t, const std::string &l) {
            LerSegmentoUFebraban(t, l);
            // Raises the face value to the paid one when more was paid: 100.00 paid with 103.50
            // becomes 103.50, while 95.00 paid leaves 100.00. It relies on segment T having set
            // the face value before.
            if (t.ValorPago > t.ValorDocumento())
                t.setValorDocumento(t.ValorPago);
        },
        {.soDetalhes = false, .tamanhoLeitura = 13, .tamanhoAposLeitura = 12});
}

// ----- CNAB 400 -----------------------------------------------------------------------------------------------

void TZOVaBancoSantander::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    // The total starts again with each header. The remittance number is not used: the record has
    // "000" at 392-394.
    FvTotalTitulos = 0;
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Zeros(c.CodigoTransmissao, 20)
        .Brancos(c.Nome, 30)
        .Texto("033")
        .Brancos("SANTANDER", 15)
        .Data(Hoje(), "ddmmyy")
        .Repete('0', 16)
        .Espacos(275)
        .Texto("000")
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoSantander::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const int64_t carteira = CodigoCarteira400(t.Carteira());
    // The agency is sent for wallet 5 alone, which modality 101 also maps to; the others carry
    // zeros.
    const std::string agencia = carteira == 5 ? CnabZeros(OnlyNumber(c.Agencia()) + c.AgenciaDigito, 5) : "00000";
    const std::string digito = CalcularDigitoVerificador(t);
    // The record carries seven digits of the number; one with more would be sent as another title's.
    const std::string nossoNumero = CnabIdentificador("Nosso Número", t.NossoNumero(), 7);
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa400, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // Unlike Especie240, this does not refuse an unlisted species: it stays as given, so a title
    // that already holds the code "01" works too.
    std::string especie = Trim(t.EspecieDoc);
    for (const auto &[sigla, codigo] : kEspecies400)
        if (especie == sigla)
            especie = codigo;

    // Protest: instruction 06 and the days, in the first free instruction field; the title is not rewritten.
    std::string instrucao1 = Trim(t.Instrucao1), instrucao2 = Trim(t.Instrucao2);
    int64_t dias = 0;
    // Needs a protest date after the due date; on the same day or earlier no instruction is added
    // and the days stay 0.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        dias = DiasNoCampo("Prazo de protesto", DiasApos(t.Vencimento(), t.DataProtesto()));
        // Nothing is added when one of the fields already has 06. With "02" in the first and the
        // second empty, the record carries 02 and 06.
        if (instrucao1 != "06" && instrucao2 != "06")
            (instrucao1.empty() ? instrucao1 : instrucao2) = "06";
    }
    // Abatement and discount dates before this day count as not informed and are sent like an
    // empty date.
    const TDateTime ano2000 = EncodeDate(2000, 1, 1);
    // The last account digit and the check digit go to positions 384 and 385, after the "I" at
    // 383. LerRetorno400 takes them from the same places in a return.
    const std::string fimConta = CnabDireita(c.Conta(), 1);
    const std::string digitoConta = c.ContaDigito.empty() ? " " : c.ContaDigito.substr(0, 1);

    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(c.TipoInscricao == pJuridica ? "02" : "01")
        .Zeros(Trim(OnlyNumber(c.CNPJCPF())), 14)
        .Brancos(std::string(Trim(c.CodigoTransmissao)) + std::string(20, '0'), 20)
        .Brancos(t.SeuNumero, 25)
        .Texto(nossoNumero)
        .Texto(digito)
        .Data(t.DataAbatimento >= ano2000 ? t.DataAbatimento : TDateTime(), "ddmmyy")
        .Espacos(1)
        .Texto(t.PercentualMulta > 0 ? "4" : "0")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 4)
        .Texto("00")
        .Repete('0', 13)
        .Espacos(4)
        .Data(t.DataMulta.value() > 0 ? t.DataMulta : TDateTime(), "ddmmyy")
        .Texto(std::to_string(carteira).substr(0, 1))
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("033")
        .Texto(agencia)
        .BrancosEsq(especie, 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Zeros(instrucao1, 2)
        .Zeros(instrucao2, 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto >= ano2000 ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + " " + s.Numero, 40)
        .Brancos(s.Bairro, 12)
        .Brancos(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Espacos(31)
        .Texto("I")
        .Texto(fimConta)
        .Texto(digitoConta)
        .Espacos(6)
        .Zeros(dias, 2)
        .Espacos(1)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The records are collected first and added at the end. Until then aRemessa.Count() stays
    // fixed, which the numbering relies on, and an exception in a message leaves the remittance
    // without half a title.
    std::vector<std::string> registros{r.FimMaiusculas()};
    for (size_t i = 0; i < t.Mensagem.Count(); ++i)
    {
        // One record for each message line. With just the header in the list, the title is record
        // 2 and its messages 3, 4 and so on.
        TZOVaRegistroCNAB m(400);
        m.Texto("2")
            .Espacos(16)
            .Zeros(c.CodigoTransmissao, 20)
            .Espacos(10)
            .Texto("01")
            .Brancos(t.Mensagem[i], 50)
            .Espacos(283)
            .Texto("I")
            .Texto(fimConta)
            .Texto(digitoConta)
            .Espacos(9)
            .Zeros(int64_t(aRemessa.Count()) + 2 + int64_t(i), 6);
        registros.push_back(m.FimMaiusculas());
    }
    // Added once all records of the title are built, so a title that fails does not enter the
    // trailer's total.
    FvTotalTitulos += t.ValorDocumento().toDouble();
    for (std::string &l : registros)
        aRemessa.Add(std::move(l));
}

void TZOVaBancoSantander::GerarRegistroTrailler400(TStringList &aRemessa)
{
    // The trailer counts itself, and the same number serves as the record count and as its own
    // sequence number. This holds as long as each entry of the list is one record.
    const int64_t registros = int64_t(aRemessa.Count()) + 1;
    TZOVaRegistroCNAB r(400);
    // The total is a double, so it is rounded and not cut when turned into cents: 1.15 times 100
    // is slightly below 115 in binary, and truncating would lose a cent.
    r.Texto("9")
        .Zeros(registros, 6)
        .Zeros(int64_t(std::llround(FvTotalTitulos * 100)), 13)
        .Repete('0', 374)
        .Zeros(registros, 6);
    aRemessa.Add(r.Fim());
}

void TZOVaBancoSantander::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const int64_t banco = aRetorno.Count() > 0 ? CnabLerInt(aRetorno[0], 77, 3, -1) : -1;
    // Santander's return may come under the number of the former Banco Real (353).
    if (banco != 33 && banco != 353)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &h = aRetorno[0];
    static const std::string vazia;
    // The issuer's document, agency and account come from the first line after the header. A file
    // with a header alone uses the empty line instead of an index that does not exist.
    const std::string &d = aRetorno.Count() > 1 ? aRetorno[1] : vazia;
    const std::string nome = CnabLerTexto(h, 47, 30);
    const std::string agencia = CnabLerTexto(d, 18, 4);
    // The account is split in the record: eight digits at 22-29 and the ninth at 384. 12345678 and
    // 9 become 00123456789 after padding.
    const std::string conta =
        CnabZeros(OnlyNumber(CnabLerTexto(d, 22, 8) + CnabCopy(d, 384, 1)), size_t(fpTamanhoConta));
    const bool fisica = CnabLerNumero(d, 2, 2) == 1;
    const std::string cnpjcpf = fisica ? CnabCopy(d, 7, 11) : CnabCopy(d, 4, 14);
    b.DataCreditoLanc = CnabLerData(h, 95, 6);
    b.DataArquivo = b.DataCreditoLanc;
    b.NumeroArquivo = int(CnabLerNumero(h, 392, 3));
    ValidarDadosRetorno(agencia, conta, cnpjcpf, false);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        // No agency digit is read from the record, so a fixed "0" replaces the one the issuer had.
        ced.AgenciaDigito = "0";
        ced.setConta(conta);
        ced.ContaDigito = CnabCopy(d, 385, 1);
        ced.TipoInscricao = fisica ? pFisica : pJuridica;
    }
    // The titles held so far are dropped here, after the bank test, so a file refused there leaves
    // them in place.
    b.ListadeBoletos.Clear();
    // Starts after the header and stops before the last line, the trailer. Of the lines between,
    // those that do not begin with 1 are skipped.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (!l.starts_with('1'))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        // Seven digits, as the remittance sends them, without the check digit; the 240 return
        // stores the number with its digit.
        t.setNossoNumero(CnabCopy(l, 63, 7));
        t.setCarteira(CnabCopy(l, 108, 1));
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        // A code that is not in the table leaves the title's species untouched.
        if (const char *especie = ZOVaProcurarTexto(kEspeciesRetorno400, int(CnabLerNumero(l, 174, 2))))
            t.EspecieDoc = especie;
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        // The interest comes in two fields, 202-214 and 267-279, and the title keeps their sum.
        t.ValorMoraJuros = CnabLerValor(l, 202, 13) + CnabLerValor(l, 267, 13);
        // Only an "N" means not accepted; a blank or any other character counts as accepted.
        t.Aceite = CnabCopy(l, 294, 1) == "N" ? atNao : atSim;
        t.DataCredito = CnabLerData(l, 296, 6);
        t.Sacado.NomeSacado = CnabCopy(l, 302, 36);
        // The number at 135-136 works as a switch: when it is zero, the three reason fields at
        // 137, 140 and 143 are not read at all.
        if (CnabLerNumero(l, 135, 2) > 0)
            for (size_t pos : {137u, 140u, 143u})
            {
                const std::string motivo = CnabCopy(l, pos, 3);
                if (motivo == "   " || motivo.empty())
                    continue;
                // Code and text are added as a pair, after the blank test, so an unused field
                // leaves no entry in either list.
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(CnabLerInt(l, pos, 3))));
            }
    }
}
