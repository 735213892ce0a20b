// ZOVaBancoCredisis.cpp - CrediSIS (097), CNAB 400 and CNAB 240 layouts.
#include "boleto/banks/ZOVaBancoCredisis.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBrasil.h"
#include "boleto/banks/ZOVaRemessaComum.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Return occurrences (CNAB 400 109-110, segment T 016-017): every code has its own row in each layout.
constexpr TZOVaCodigoTipo kRetorno240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {44, toRetornoChequeDevolvido},
    {50, toRetornoChequePendenteCompensacao},
};

// The same number can mean different things in the two layouts: 5 is a settlement without
// registration here but a wallet transfer in the CNAB 240 table. Lookups must therefore pick the
// table by layout first. No type appears twice here, so the search from type back to code has one
// answer.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {23, toRetornoEntradaEmCartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {44, toRetornoChequeDevolvido},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// CNAB 400 instructions (109-110); both protest cancellations go as 10.
constexpr TZOVaCodigoTipo kInstrucao400[] = {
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
    {40, toRemessaAlterarModalidade},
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
    {10, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
};

// Shared by both layouts. A kind outside this table is not refused: the records then write the
// title's own EspecieDoc, so a title may already carry the two-digit code.
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"ME", "21"}, {"NF", "23"},
};

// The match is exact, case included. A kind without a row gives null, which both callers test
// before writing; the pointer refers to a literal, so nobody has to free it.
const char *CodigoEspecie(std::string_view especie)
{
    for (const auto &[sigla, codigo] : kEspecies)
        if (especie == sigla)
            return codigo;
    return nullptr;
}

// Tells whether t is among the types in l; the reason lookup uses it to test one occurrence
// against a group.
bool Um(TZOVaTipoOcorrencia t, std::initializer_list<TZOVaTipoOcorrencia> l)
{
    return std::find(l.begin(), l.end(), t) != l.end();
}

// A reason text of Banco do Brasil's lists without its "NN-" prefix, as CrediSIS words the CNAB 240 ones.
std::string SemPrefixo(const char *texto)
{
    // texto must not be null, because building the view measures its length. The size test
    // protects t[2] and also leaves a bare three-character prefix as it is, instead of turning it
    // into an empty text.
    const std::string_view t(texto);
    return t.size() > 3 && t[2] == '-' ? std::string(t.substr(3)) : std::string(t);
}

// A std::string cannot be built from a null pointer, so a reason or occurrence without a text
// becomes an empty string here.
std::string TextoOuVazio(const char *texto)
{
    return texto ? texto : "";
}

// Days from due date to protest date: due on the 10th and protested on the 15th of the same month
// gives 5. Both callers ask only when the protest date is later than the due date, so a negative
// count is not tested here.
int DiasProtesto(const TZOVaTitulo &t)
{
    const int dias = DaysBetween(t.Vencimento(), t.DataProtesto());
    if (dias > 99)
        throw EZOVaBoletoException("Protesto em " + std::to_string(dias) +
                                   " dias não cabe nas duas posições da remessa");
    return dias;
}

// Cents with four decimal places: the amount's cents followed by "00".
std::string Valor4(Currency v)
{
    // Thirteen digits of cents and two zeros fill the fifteen positions of segment P: 1.25 becomes
    // "0000000000125" and then "00". Zero and negative amounts become fifteen zeros.
    return v > 0 ? CnabZeros(CnabCentavos(v), 13) + "00" : std::string(15, '0');
}

} // namespace

// These values describe the bank to the base class and are also read by the methods below;
// fpNumero, for instance, is written as "097" at the start of the CNAB 240 records.
TZOVaBancoCredisis::TZOVaBancoCredisis(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 97;
    fpDigito = 3;
    fpNome = "CrediSIS";
    // The same 6 is written back by the guard in LerRetorno400Forma after a return is read; a
    // change here has to be made there too.
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = "123";
}

// This one test selects the form of the CNAB 400 header, detail and return, so the three agree for
// a given agreement. Characters are counted after trimming, leading zeros included: "0123456" is
// long.
bool TZOVaBancoCredisis::ConvenioLongo() const
{
    return Trim(Cedente().Convenio).size() >= 7;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoCredisis::FormataNossoNumero(const TZOVaTitulo &t) const
{
    // The length of the agreement decides how the number is composed. Up to six characters the
    // result has 11 positions, with seven it has 17, matching the short and long fields of the
    // detail record. Agreement "123456" with number "00042" gives "12345600042".
    const std::string &c = Cedente().Convenio;
    const std::string carteira = Trim(t.Carteira());
    const size_t m = size_t(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), c));
    // Wallets 16 and 18 with a six-character agreement may use a free number of 17 positions that
    // does not contain the agreement. This has to be tested first, or the six-character branch
    // below would catch the case.
    if ((carteira == "16" || carteira == "18") && c.size() == 6 && m == 17)
        return CnabIdentificador("Nosso Número", t.NossoNumero(), 17);
    // Four positions of agreement and seven of number. An empty agreement also enters here.
    if (c.size() <= 4)
        return CnabIdentificador("Convênio", c, 4) + CnabIdentificador("Nosso Número", t.NossoNumero(), 7);
    // Five or six characters: the agreement takes six positions, leaving five for the number, so
    // the total stays at 11.
    if (c.size() <= 6)
        return CnabIdentificador("Convênio", c, 6) + CnabIdentificador("Nosso Número", t.NossoNumero(), 5);
    // Seven characters of agreement and ten of number make 17; the return reader relies on this
    // split when it skips seven positions to reach the number.
    if (c.size() == 7)
        return c + CnabIdentificador("Nosso Número", t.NossoNumero(), 10);
    // Beyond seven characters the agreement is not placed in the number, which goes as the title
    // holds it.
    return t.NossoNumero();
}

std::string TZOVaBancoCredisis::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // fpModulo is a member reused from call to call, so the standard settings and the document are
    // set again before Calcular, and the results are read only after it. The digit covers the
    // nosso número alone, without agency or agreement.
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(t.NossoNumero());
    fpModulo.Calcular();
    // Remainder 0 gives 1; 1 gives 0.
    return fpModulo.ModuloFinal() == 0 ? "1" : std::to_string(fpModulo.DigitoFinal());
}

// Builds 3 + 1 + 4 + 6 + 6 = 20 positions. The barcode, segment P and segment Q share this result,
// and LerRetorno240 depends on the last six being the number; changing a width here moves all of
// them.
std::string TZOVaBancoCredisis::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    return CnabZeros(fpNumero, 3) + CalcularDigitoVerificador(t) +
           CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
           CnabIdentificador("Convênio", OnlyNumber(c.Convenio), 6) +
           CnabIdentificador("Nosso Número", t.NossoNumero(), 6);
}

// The account passes through a number, which drops its leading zeros, while the agency keeps its
// own. Agency "0001" digit "2" and account "00012345" digit "6" print as "0001-2/12345-6".
std::string TZOVaBancoCredisis::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(CnabNumero(c.Conta())) + "-" + c.ContaDigito;
}

// The modality follows the wallet after a slash, as in "18/019"; without a modality the wallet
// stands alone, with no trailing slash.
std::string TZOVaBancoCredisis::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    const std::string &m = Cedente().Modalidade;
    return m.empty() ? t.Carteira() : t.Carteira() + "/" + m;
}

// Five zeros and the 20 positions of the nosso-número field make the 25 positions that a boleto
// barcode leaves to the bank.
std::string TZOVaBancoCredisis::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(t, "00000" + MontarCampoNossoNumero(t));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoCredisis::CodOcorrenciaToTipo(int codigo) const
{
    // LayoutRemessa selects the table for returns as well, so it must match the file being read:
    // code 3 is a refused registration in CNAB 240 and a refused command in CNAB 400. A code
    // without a row becomes toRetornoOutrasOcorrencias.
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The two tables are arrays of different lengths and so of different types; naming the span on
    // one side gives the conditional a common type.
    return ZOVaProcurarTipo(e240 ? std::span<const TZOVaCodigoTipo>(kRetorno240) : kRetorno400, codigo)
        .value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoCredisis::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const bool e240 = Boleto().LayoutRemessa == c240;
    // This type has a row only in the CNAB 240 table. Answering before the search gives "03" in
    // both layouts, where CNAB 400 would otherwise fall to the default.
    if (t == toRetornoRegistroRecusado)
        return "03";
    // A type without a row in the chosen table gives "02".
    return CnabZeros(
        ZOVaProcurarCodigo(e240 ? std::span<const TZOVaCodigoTipo>(kRetorno240) : kRetorno400, t).value_or(2), 2);
}

// The type is turned back into its code, and that code finds the text in Banco do Brasil's list
// for the same layout. The description therefore follows the tables above, including their default
// code.
std::string TZOVaBancoCredisis::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    return TextoOuVazio(
        TZOVaBancoBrasil::TextoOcorrencia(Boleto().LayoutRemessa == c240, int(CnabNumero(TipoOCorrenciaToCod(t)))));
}

// The occurrence type chooses the list and the reason number chooses the text within it. The
// branches for one layout come first, then those common to both; a pair that matches nothing gives
// an empty string.
std::string TZOVaBancoCredisis::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // Banco do Brasil's reason lists, which this bank's manual repeats.
    using L = TZOVaBancoBrasil::TListaMotivos;
    // The result can be null, so each use passes it through TextoOuVazio or has to be sure of a
    // text before calling SemPrefixo.
    const auto lista = [motivo](L l) { return TZOVaBancoBrasil::TextoMotivo(l, motivo); };
    const bool e240 = Boleto().LayoutRemessa == c240;
    if (e240)
    {
        // SemPrefixo receives the text without a null test, so this range may only admit reasons
        // that the list has. An automatic write-off with another reason, such as 14, goes on to
        // the Baixa list further down; a settlement ends with the empty string.
        if (Um(t, {toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro}) &&
            ((motivo >= 1 && motivo <= 13) || motivo == 30))
            return SemPrefixo(lista(L::CanalLiquidacao240));
        if (t == toRetornoDebitoTarifas)
            return TextoOuVazio(lista(L::Tarifas));
        if (t == toRetornoRegistroRecusado)
        {
            // Tested before SemPrefixo, which cannot take a null text.
            const char *texto = lista(L::EntradaRejeitada240);
            return texto ? SemPrefixo(texto) : "";
        }
    }
    else
    {
        // In CNAB 400 a refusal arrives as a refused command, with its own list, and not as the
        // refused registration of CNAB 240.
        if (t == toRetornoComandoRecusado)
            return TextoOuVazio(lista(L::ComandoRecusado));
        if (Um(t, {toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoPorConta,
                   toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro}))
            return TextoOuVazio(lista(L::Liquidacao400));
        if (Um(t, {toRetornoTipoCobrancaAlterado, toRetornoTituloPagoEmCheque}))
            return TextoOuVazio(lista(L::TipoCobranca400));
    }
    // Reached from both layouts. Reason 15 has a fixed text in CNAB 400, while CNAB 240 takes it
    // from the list like the others.
    if (Um(t, {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada, toRetornoDebitoEmConta}))
        return !e240 && motivo == 15 ? "15-Protestado" : TextoOuVazio(lista(L::Baixa));
    if (t == toRetornoRegistroConfirmado)
        return TextoOuVazio(lista(L::CanalEntrada));
    return "";
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoCredisis::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    // The first 107 positions are the same in both forms, except that the long one writes zeros in
    // 41-46 and places its agreement further on.
    const TZOVaCedente &c = Cedente();
    const bool longo = ConvenioLongo();
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 8)
        .Brancos(c.ContaDigito, 1)
        .Texto(longo ? "000000" : CnabIdentificador("Convênio", Trim(c.Convenio), 6))
        .Brancos(CnabSemControle(c.Nome), 30)
        .Zeros(fpNumero, 3)
        .Brancos("097CENTRALCRED", 15)
        .Data(Hoje(), "ddmmyy")
        .Zeros(numeroRemessa, 7);
    // Either branch fills 287 positions, 108 to 394, so that the sequence number lands in 395-400.
    if (longo)
        r.Espacos(22).Identificador("Convênio", Trim(c.Convenio), 7).Espacos(258);
    else
        r.Espacos(287);
    // The header is always record 1. The details take their numbers from the count of aRemessa, so
    // the header must be the first line added to an empty list.
    r.Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

// Adds two lines per title, the detail and its fine record. The date and wallet checks, and the
// protest limit, come before the first Add, so a title they refuse leaves the list as it was.
void TZOVaBancoCredisis::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const bool longo = ConvenioLongo();
    const std::string carteira = Trim(t.Carteira());
    // The wallet has to be numeric because the choices below compare its value, not its text.
    if (!StrIsNumber(carteira))
        throw EZOVaBoletoException("Carteira inválida: " + t.Carteira());
    const int64_t numCarteira = CnabNumero(carteira);
    // Wallets the bank numbers itself go without nosso número.
    const bool semNumero =
        numCarteira == 11 || numCarteira == 31 || numCarteira == 51 ||
        ((numCarteira == 12 || numCarteira == 15 || numCarteira == 17) && c.ResponEmissao != tbCliEmite);
    // These five positions are filled only for wallets 11 and 17, from the kind of title; the
    // other wallets leave them blank.
    std::string variacao = "     ";
    if (numCarteira == 11 || numCarteira == 17)
        variacao = c.CaracTitulo == tcVinculada    ? "02VIN"
                   : c.CaracTitulo == tcDescontada ? "04DSC"
                   : c.CaracTitulo == tcVendor     ? "08VDR"
                                                   : "     ";
    // Null means that the kind is not in the table; the record then writes EspecieDoc itself in
    // two positions.
    const char *especie = CodigoEspecie(t.EspecieDoc);
    // Two instruction codes: the protest date decides the first; the title keeps its own instructions.
    const std::string segunda = CnabZeros(Trim(t.Instrucao2), 2);
    // Starting values for a title with no protest date after its due date: first instruction "07"
    // and no day count.
    std::string instrucoes = "07" + segunda, dias = "  ";
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        // Three to five days have an instruction code of their own, equal to the count; other
        // counts use "06" and put the days in 392-393. Four days give "04" and blanks, ten days
        // give "06" and "10".
        const int d = DiasProtesto(t);
        if (d >= 3 && d <= 5)
            instrucoes = CnabZeros(int64_t(d), 2) + segunda;
        else
        {
            instrucoes = "06" + segunda;
            dias = CnabZeros(int64_t(d), 2);
        }
    }
    // Three cases: no discount writes zeros; a discount without a usable date, meaning 1 January
    // 2000 or earlier and so an unset date too, writes "777777"; otherwise the date itself is
    // written.
    const std::string descontoData = !(t.ValorDesconto > 0)                     ? "000000"
                                     : t.DataDesconto <= EncodeDate(2000, 1, 1) ? "777777"
                                                                                : CnabData(t.DataDesconto, "ddmmyy");

    // The record is built in position order, each call continuing where the previous one ended. A
    // changed width shifts every later field, so the sum must stay at 400.
    TZOVaRegistroCNAB r(400);
    r.Texto(longo ? "7" : "1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Identificador("Agência", Trim(c.Agencia()), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Identificador("Conta", OnlyNumber(c.Conta()), 8)
        .Brancos(c.ContaDigito, 1);
    // Both branches fill 32 to 101, so the fields after them are common. The long form has 17
    // positions of nosso número and no check digit; the short one has 11 and a separate digit,
    // left blank when the number goes as zeros.
    if (longo)
        r.BrancosEsq(Trim(c.Convenio), 7)
            .Brancos(CnabSemControle(t.SeuNumero), 25)
            .Identificador("Nosso Número", semNumero ? std::string(17, '0') : FormataNossoNumero(t), 17)
            .Texto("0000")
            .Espacos(7)
            .Identificador("Modalidade", Trim(c.Modalidade), 3)
            .Texto("0000000");
    else
        r.BrancosEsq(Trim(c.Convenio), 6)
            .Brancos(CnabSemControle(t.SeuNumero), 25)
            .BrancosEsq(semNumero ? std::string(11, '0') : FormataNossoNumero(t), 11)
            .Texto(semNumero ? " " : CalcularDigitoVerificador(t))
            .Texto("0000")
            .Espacos(7)
            .Identificador("Modalidade", Trim(c.Modalidade), 3)
            .Repete('0', 13);
    // An occurrence without a row in kInstrucao400 goes as 01. The sequence number at the end is
    // the current line count plus one, read before this record is added.
    r.Texto(variacao)
        .Identificador("Carteira", carteira, 2)
        .Zeros(int64_t(ZOVaProcurarCodigo(kInstrucao400, t.OcorrenciaOriginal.Tipo).value_or(1)), 2)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("0010000 ")
        .Texto(especie ? especie : CnabZeros(Trim(t.EspecieDoc), 2))
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Valor(t.ValorMoraJuros, 13)
        .Texto(descontoData)
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "00")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 37)
        .Espacos(3)
        .Brancos(CnabSemControle(Trim(s.Logradouro) + ", " + Trim(s.Numero) + ", " + Trim(s.Complemento)), 40)
        .Brancos(CnabSemControle(Trim(s.Bairro)), 12)
        .BrancosEsq(OnlyNumber(s.CEP), 8)
        .Brancos(CnabSemControle(Trim(s.Cidade)), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(t.Mensagem.Count() > 0 ? CnabSemControle(t.Mensagem[0]) : std::string(), 40)
        .Texto(dias)
        .Espacos(1)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The detail must be in the list before the fine record is built, because that record also
    // numbers itself from the count: after the header, the first title takes 2 and 3.
    aRemessa.Add(r.FimMaiusculas());
    // The fine record is written even without a fine, as "5999" with an empty date, so each title
    // keeps its two lines. With a fine it is "5992", dated by DataMoraJuros, with the percentage
    // in hundredths: 2% is 200.
    const bool multa = t.PercentualMulta > 0;
    TZOVaRegistroCNAB m(400);
    m.Texto(multa ? "5992" : "5999")
        .Data(multa ? t.DataMoraJuros : TDateTime(), "ddmmyy")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 12)
        .Espacos(372)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(m.Fim());
}

// The form is settled from the agreement held before reading. Reading may replace Convenio with
// the one in the file, but the flag is already passed by value and does not change midway.
void TZOVaBancoCredisis::LerRetorno400(const TStringList &aRetorno)
{
    LerRetorno400Forma(aRetorno, ConvenioLongo());
}

// Forces the short form whatever the agreement on record; LerRetorno400Pos7 does the same for the
// long one.
void TZOVaBancoCredisis::LerRetorno400Pos6(const TStringList &aRetorno)
{
    LerRetorno400Forma(aRetorno, false);
}

void TZOVaBancoCredisis::LerRetorno400Pos7(const TStringList &aRetorno)
{
    LerRetorno400Forma(aRetorno, true);
}

// Common reader of both forms: bank and account are checked, the cedente is optionally taken from
// the header, then the title list is rebuilt from the details. The flag longo moves only the
// fields whose place depends on the agreement's width.
void TZOVaBancoCredisis::LerRetorno400Forma(const TStringList &aRetorno, bool longo)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    // The file's numbers are wider than the bank's six digits: the width is restored however the reading ends.
    struct Restaurar
    {
        // A reference to the member itself, so the destructor writes the width back on return and
        // on an exception alike.
        int &tamanho;
        ~Restaurar() { tamanho = 6; }
    } restaurar{fpTamanhoMaximoNossoNum};
    // Has to be set before any setNossoNumero below, since the short form yields 11 characters and
    // the long one 10, both above the usual six.
    fpTamanhoMaximoNossoNum = longo ? 20 : 11;
    // An empty list passes -1 as the bank number. ValidarBancoRetorno must raise for it, because
    // the next statement reads the first line.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string agencia = CnabLerTexto(h, 27, 4);
    const std::string conta = CnabLerTexto(h, 32, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 101, 7));
    b.DataArquivo = CnabLerData(h, 95, 6);
    // Comes before the cedente is overwritten and the title list cleared, so a mismatch raised
    // here leaves both untouched.
    ValidarDadosRetorno(agencia, conta, "", false);
    if (b.LeCedenteRetorno)
    {
        c.Nome = CnabLerTexto(h, 47, 30);
        c.setAgencia(agencia);
        c.AgenciaDigito = CnabCopy(h, 31, 1);
        c.setConta(conta);
        c.ContaDigito = CnabCopy(h, 40, 1);
        // The agreement sits in 41-46 in the short form and in 150-156 in the long one; it is
        // stored both as cedente code and as agreement.
        c.CodigoCedente = longo ? CnabCopy(h, 150, 7) : CnabCopy(h, 41, 6);
        c.Convenio = c.CodigoCedente;
    }

    b.ListadeBoletos.Clear();
    // Starts after the header and stops before the last line, the trailer. Writing i + 1 < Count()
    // avoids subtracting from an unsigned count, which would wrap around on an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        const std::string tipo = CnabCopy(l, 1, 1);
        // "1" is a detail in both forms, "7" only in the long one; other record types are skipped
        // without creating a title.
        if (tipo != "1" && !(longo && tipo == "7"))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        // One position later in the long form, whose agreement is one character wider.
        t.SeuNumero = longo ? CnabCopy(l, 39, 25) : CnabCopy(l, 38, 25);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        const int codigo = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, codigo);
        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46)
        {
            // The long form keeps the two characters of the file, "06", while the short one stores
            // the number without its zero, "6".
            t.CodigoLiquidacao = longo ? CnabCopy(l, 109, 2) : std::to_string(codigo);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // A blank reason reads as "00".
        if (codigo >= 2 && codigo <= 10)
        {
            // The reason stands in 87-88 in the long form and in 81-82 in the short one.
            const std::string motivo = CnabCopy(l, longo ? 87 : 81, 2);
            AdicionarMotivo(t, Trim(motivo).empty() ? "00" : motivo);
        }
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        t.setVencimento(CnabLerData(l, 147, 6));
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorIOF = CnabLerValor(l, 215, 13);
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorRecebido = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorOutrosCreditos = CnabLerValor(l, 280, 13);
        t.setCarteira(CnabCopy(l, 107, 2));
        // In the long form the number field starts at 64 with the seven-character agreement, so
        // reading from 71 takes only the ten digits after it. The short form keeps all 11
        // positions, agreement included.
        t.setNossoNumero(longo ? CnabCopy(l, 71, 10) : CnabCopy(l, 63, 11));
        t.ValorDespesaCobranca = CnabLerValor(l, 182, 7);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 176, 6);
    }
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoCredisis::GerarRegistroHeader240(int numeroRemessa)
{
    // Builds the file header and the batch header. The batch repeats most of the identification,
    // but its CNPJ or CPF has 15 positions instead of 14, which puts the following fields one
    // place to the right.
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    const std::string convenio = CnabIdentificador("Convênio", Trim(c.Convenio), 20);
    const std::string agencia = CnabIdentificador("Agência", Trim(c.Agencia()), 5);
    const std::string conta = CnabIdentificador("Conta", OnlyNumber(c.Conta()), 12);
    // A missing account digit is written as "0" here and in segment P, not left blank.
    const std::string digito = c.ContaDigito.empty() ? "0" : CnabBrancos(c.ContaDigito, 1);
    std::string nome = TiraAcentos(CnabBrancos(CnabSemControle(c.Nome), 30));
    // CnabMaiusculas changes the string in place, which is why nome is not const.
    CnabMaiusculas(nome);
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3)
        .Texto("00000")
        .Espacos(9)
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Texto(convenio)
        .Texto(agencia)
        .Espacos(1)
        .Texto(conta)
        .Texto(digito)
        .Espacos(1)
        .Brancos(nome, 30)
        .Brancos("097CENTRALCREDI", 30)
        .Espacos(10)
        .Texto("1")
        .Data(Hoje(), "ddmmyyyy")
        .Texto(FormatDateTime("hhnnss", Hoje()))
        .Zeros(numeroRemessa, 6)
        .Texto("101")
        .Espacos(56)
        .Texto("CSP")
        .Espacos(15);
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("00011R01  060 ")
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 15)
        .Texto(convenio)
        .Texto(agencia)
        .Espacos(1)
        .Texto(conta)
        .Texto(digito)
        .Espacos(1)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(Hoje(), "ddmmyyyy")
        .Espacos(41);
    // Both headers come back as one string. GerarRegistroTrailler240 counts them as a single entry
    // of the list.
    return CnabJuntar(arq, lote);
}

// Returns segments P, Q and R of one title as a single string. The three are always produced,
// since both the sequence numbers and the trailer totals assume three per title.
std::string TZOVaBancoCredisis::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // A type without a row in kMovimento240 goes as movement 01; the same code is written in the
    // three segments.
    const std::string mov = CnabZeros(ZOVaProcurarCodigo(kMovimento240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    // Every title has its three segments: the sequence follows from its place in the list.
    int seq = 3 * IndiceTitulo(t);
    // Writes the first 17 positions and advances seq, captured by reference. It must run once per
    // segment, in the order P, Q, R: a title with index 2 starts from 6 and gets 7, 8 and 9.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) -> TZOVaRegistroCNAB & {
        return r.Zeros(fpNumero, 3).Texto("00013").Zeros(int64_t(++seq), 5).Texto(segmento).Espacos(1).Texto(mov);
    };
    const std::string agencia = CnabIdentificador("Agência", Trim(c.Agencia()), 5);
    // Kept for two uses: segment P writes it whole, segment Q without the bank number.
    const std::string campo = MontarCampoNossoNumero(t);
    // Two positions that depend on who issues the boleto; a value other than the three tested goes
    // as "22".
    const char *emissao = c.ResponEmissao == tbBancoEmite        ? "11"
                          : c.ResponEmissao == tbBancoReemite    ? "41"
                          : c.ResponEmissao == tbBancoNaoReemite ? "52"
                                                                 : "22";
    const bool juros = t.ValorMoraJuros > 0 && t.DataMoraJuros.value() > 0;
    const bool desconto = t.ValorDesconto > 0;
    // A discount with a date is written as code "1" with that date; without one it is code "3"
    // with an empty date and the amount still filled in. No discount is "0".
    const bool dataDesconto = desconto && t.DataDesconto.value() > 0;
    // An unset protest date gives code "3" and zero days. Otherwise the code is "2" for working
    // days or "1", and the days are counted only when the protest falls after the due date, so
    // DiasProtesto never receives an earlier one.
    const bool protesto = t.DataProtesto().value() > 0;
    const char *especie = CodigoEspecie(t.EspecieDoc);

    TZOVaRegistroCNAB p(240);
    inicio(p, "P")
        .Texto(agencia)
        .Espacos(1)
        .Identificador("Conta", Trim(c.Conta()), 12)
        .Texto(c.ContaDigito.empty() ? "0" : CnabBrancos(c.ContaDigito, 1))
        .Espacos(1)
        .Texto(campo)
        .Texto("11 ")
        .Texto(emissao)
        .Brancos(CnabSemControle(t.NumeroDocumento), 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto(agencia)
        .Espacos(1)
        .Brancos(especie ? especie : CnabSemControle(t.EspecieDoc), 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(t.ValorMoraJuros > 0 ? "1" : "3")
        .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
        .Texto(Valor4(t.ValorMoraJuros))
        .Texto(!desconto      ? "0"
               : dataDesconto ? "1"
                              : "3")
        .Data(dataDesconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Texto(Valor4(t.ValorDesconto))
        .Espacos(30)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(!protesto                         ? "3"
               : t.TipoDiasProtesto() == diUteis ? "2"
                                                 : "1")
        .Zeros(protesto && t.DataProtesto() > t.Vencimento() ? int64_t(DiasProtesto(t)) : 0, 2)
        .Espacos(4)
        .Texto("09")
        .Espacos(11);

    const std::string cep = OnlyNumber(s.CEP);
    // The bank number is written as a fixed "097" near the end, so substr(3) drops it from the
    // nosso-número field. The remaining 17 characters are padded to 20.
    TZOVaRegistroCNAB q(240);
    inicio(q, "Q")
        .Texto(s.Pessoa == pJuridica ? "2" : "1")
        .ZerosDigitos(s.CNPJCPF, 15)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40)
        .Brancos(CnabSemControle(s.Bairro), 15)
        .Identificador("CEP", cep, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Espacos(56)
        .Texto("097")
        .Brancos(campo.substr(3), 20)
        .Espacos(8);

    // Without a fine the segment is still sent, with code "0", an empty date and zeros. With one,
    // the percentage goes in hundredths followed by two zeros: 2% is 200 in thirteen digits and
    // then "00".
    const bool multa = t.PercentualMulta > 0;
    TZOVaRegistroCNAB r(240);
    inicio(r, "R")
        .Repete('0', 48)
        .Texto(multa ? "2" : "0")
        .Data(multa ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
        .Texto(multa ? CnabZeros(CnabCentesimos(ZOVaMultaPercentual(t)), 13) + "00" : std::string(15, '0'))
        .Espacos(151);
    // One string per title is what lets the trailer take the number of list entries as the number
    // of titles.
    return CnabJuntar(p, q, r);
}

// Must run while the list holds only the headers' entry and one entry per title, before the
// trailer itself is added.
std::string TZOVaBancoCredisis::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Two titles make three entries. The batch then has 3 * 2 + 2 = 8 records, its header and
    // trailer included, and the file 3 * 2 + 4 = 10 with its own pair.
    const int64_t titulos = int64_t(aRemessa.Count()) - 1;
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("00015")
        .Espacos(9)
        .Zeros(3 * titulos + 2, 6)
        .Texto("000000")
        .Repete('0', 17)
        .Espacos(194);
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, 3 * titulos + 4, "      ");
    return CnabJuntar(lote, arq);
}

void TZOVaBancoCredisis::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string cnpjcpf = OnlyNumber(CnabCopy(h, 19, 14));
    // Only digits are compared, so punctuation in the registered CNPJ does not matter. The test is
    // skipped when the cedente is to be taken from the file, since the number is then replaced.
    if (!b.LeCedenteRetorno && cnpjcpf != OnlyNumber(c.CNPJCPF()))
        throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
    if (b.LeCedenteRetorno)
    {
        c.Nome = CnabLerTexto(h, 73, 30);
        c.setCNPJCPF(cnpjcpf);
        const std::string convenio = CnabLerTexto(h, 33, 9);
        const size_t inicio = convenio.find_first_not_of('0');
        // Leading zeros are padding: "000123456" becomes "123456". A field of zeros alone gives
        // npos, with which substr would throw, so it becomes an empty agreement.
        c.Convenio = inicio == std::string::npos ? std::string() : convenio.substr(inicio);
        c.setAgencia(CnabLerTexto(h, 53, 5));
        c.AgenciaDigito = CnabCopy(h, 58, 1);
        c.setConta(CnabLerTexto(h, 59, 12));
        c.ContaDigito = CnabCopy(h, 71, 1);
    }
    // Set from the file even when the rest of the cedente is kept: 1 is a natural person, any
    // other value a company.
    c.TipoInscricao = CnabLerNumero(h, 18, 1) == 1 ? pFisica : pJuridica;

    // The first function receives each segment T and identifies the title; the second receives
    // segment U and adds the amounts to it.
    ZOVaLerSegmentosTU(
        b, aRetorno, true,
        [this](TZOVaTitulo &t, const std::string &l) {
            ZOVaCamposSegmentoT(t, l);
            // Must follow ZOVaCamposSegmentoT, so that these six digits prevail. They are the end
            // of the 20-position field starting at 38, after bank, digit, agency and agreement: 38
            // + 14 = 52.
            t.setNossoNumero(CnabCopy(l, 52, 6));
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // Up to five reasons of two characters, at 214, 216, 218, 220 and 222; blank ones are
            // skipped, not stored as "00" as in CNAB 400.
            for (size_t m = 0; m < 5; ++m)
                if (const std::string motivo = CnabCopy(l, 214 + 2 * m, 2); !Trim(motivo).empty())
                    AdicionarMotivo(t, motivo);
            // Comes after setNossoNumero because a blank document number is replaced by the number
            // just read.
            if (Trim(t.NumeroDocumento).empty())
                t.NumeroDocumento = t.NossoNumero();
        },
        [](TZOVaTitulo &t, const std::string &l) {
            // The shared reader runs first; the amount received is then set from positions 78-92,
            // replacing whatever it left there.
            LerValoresSegmentoU(t, l);
            t.ValorRecebido = CnabLerValor(l, 78, 15);
        });
}
