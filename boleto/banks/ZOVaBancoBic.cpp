// ZOVaBancoBic.cpp - Bic (320) through Bradesco: boleto, CNAB 400 remittance and code tables.
#include "boleto/banks/ZOVaBancoBic.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "boleto/banks/ZOVaOcorrenciasCnab400.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrence codes (109-110) and their texts.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoTituloPagoEmCheque},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {99, toRetornoRegistroRecusado}, // read only: the member's code is 03
};

// Bic's text of code 33; the others are the shared ones.
constexpr TZOVaCodigoTexto kDescricoes[] = {
    {33, "33-Confirmação Pedido Alteração Outros Dados"},
};

// Both views point at string literals in the table below, so a row owns no memory and stays valid
// for the life of the program.
struct TEspecieBic
{
    std::string_view Especie, Codigo;
};
// CodigoEspecie compares these exactly, including case. The codes are two characters, the width of
// the species field in the remittance detail.
constexpr TEspecieBic kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                     {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

// A payer marked neither pFisica nor pJuridica gets "99". The beneficiary's field in
// GerarRegistroTransacao400 has no such third value.
std::string TipoPessoa(TZOVaPessoa p)
{
    return p == pFisica ? "01" : p == pJuridica ? "02" : "99";
}

} // namespace

TZOVaBancoBic::TZOVaBancoBic(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Bradesco";
    // Six digits, because the other five of the eleven in Bradesco's free field come from the
    // modality (2) and the beneficiary code (3).
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

// Modality "123", beneficiary code "045" and title number "000123" give "23045000123". The
// barcode, the printed number and its check digit share this one result.
std::string TZOVaBancoBic::NossoNumeroBradesco(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string modalidade = Trim(c.Modalidade);
    // A shorter modality would make substr(1, 2) yield one character or none, or throw
    // std::out_of_range when empty. A longer one passes, but only its second and third characters
    // are used.
    if (modalidade.size() < 3)
        throw EZOVaBoletoException("Modalidade \"" + modalidade + "\" do Bic precisa de três dígitos");
    return CnabIdentificador("Modalidade", modalidade.substr(1, 2), 2) +
           CnabIdentificador("Código do Cedente", c.CodigoCedente, 3) +
           CnabIdentificador("Nosso Número", t.NossoNumero(), 6);
}

// The final weight is set again on each call because fpModulo is shared with
// CalcularDigitoVerificadorArquivo, which uses 9. The document is the two-digit wallet plus the
// eleven digits.
std::string TZOVaBancoBic::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    fpModulo.setDocumento(CnabIdentificador("Carteira", t.Carteira(), 2) + NossoNumeroBradesco(t));
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

std::string TZOVaBancoBic::CalcularDigitoVerificadorArquivo(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(9);
    fpModulo.setDocumento(OnlyNumber(Cedente().Modalidade) + t.NossoNumero());
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    // Remainders 2 to 9 give 11 minus the remainder, so 5 gives "6". Remainder 0 would give 11 and
    // remainder 1 would give 10, two characters where the record leaves room for one.
    return resto == 0 || resto == 10 ? "1" : resto == 1 ? "0" : std::to_string(11 - resto);
}

// The type is first turned into its code and the text is then found by that code, with Bic's own
// list taking precedence over the shared one.
std::string TZOVaBancoBic::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const std::string codigo = TipoOCorrenciaToCod(t);
    const char *texto = ZOVaProcurarTexto(kDescricoes, int(CnabNumero(codigo)));
    return texto ? texto : ZOVaDescricaoOcorrenciaCnab400(codigo);
}

// Codes 3 and 99 both come back as toRetornoRegistroRecusado. A code without a row, such as 25,
// becomes toRetornoOutrasOcorrencias.
TZOVaTipoOcorrencia TZOVaBancoBic::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

// A type without a row gives "01", a code kRetorno does not list, so it does not convert back to
// the same type.
std::string TZOVaBancoBic::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(1), 2);
}

std::string TZOVaBancoBic::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    return ZOVaMotivoCnab400(t, motivo);
}

std::string TZOVaBancoBic::CodigoInstrucao(const TZOVaTitulo &t) const
{
    return ZOVaInstrucaoCnab400(t);
}

// The remittance passes `outros` as false, so "OU" is sent as typed. Blanks are ignored when
// matching, but an unknown species is returned with them.
std::string TZOVaBancoBic::CodigoEspecie(const TZOVaTitulo &t, bool outros) const
{
    for (const auto &e : kEspecies)
        if (Trim(t.EspecieDoc) == e.Especie && (outros || e.Especie != "OU"))
            return std::string(e.Codigo);
    return t.EspecieDoc;
}

int TZOVaBancoBic::DiasProtesto(const TZOVaTitulo &t) const
{
    // A protest date equal to the due date counts as no protest, like an unset one.
    if (t.DataProtesto().value() <= 0 || t.DataProtesto() <= t.Vencimento())
        return 0;
    const int dias = DaysBetween(t.Vencimento(), t.DataProtesto());
    if (dias > 99)
        throw EZOVaBoletoException("Protesto em " + std::to_string(dias) +
                                   " dias não cabe nas duas posições da remessa");
    return dias;
}

// Both results must be four characters, as is the "0700" that replaces them when there is a
// protest; another length would shift the rest of the record.
std::string TZOVaBancoBic::InstrucoesSemProtesto(const TZOVaTitulo &t, std::string_view instrucao) const
{
    if (instrucao == "31")
        return "9999";
    return CnabIdentificador("Instrução 1", Trim(t.Instrucao1), 2) +
           CnabIdentificador("Instrução 2", Trim(t.Instrucao2), 2);
}

TZOVaTipoOcorrencia TZOVaBancoBic::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kZOVaInstrucoesCnab400, codigo).value_or(toRemessaRegistrar);
}

// The wallet goes through CnabIdentificador here because ZOVaCampoLivreBradesco copies it into the
// free field as received.
std::string TZOVaBancoBic::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreBradesco(Cedente(), CnabIdentificador("Carteira", t.Carteira(), 2), NossoNumeroBradesco(t)));
}

std::string TZOVaBancoBic::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + NossoNumeroBradesco(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoBic::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// The fields add up to 400 positions, so a changed width must be balanced in the blank filler. The
// bank number is written as "320" here, since fpNumero holds 237.
void TZOVaBancoBic::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA02")
        .Brancos("COBRANCA", 15)
        .Identificador("Código de Transmissão", c.CodigoTransmissao, 10)
        .Espacos(7)
        .Identificador("Modalidade", Trim(c.Modalidade), 3)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Texto("320")
        .Brancos("BICBANCO", 15)
        .Data(Hoje(), "ddmmyy")
        .Texto("01600")
        .Texto("BPI")
        .Zeros(numeroRemessa, 7)
        .Espacos(279)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

// Both records are completed before either is added, so an exception while building them cannot
// leave half a title in aRemessa.
void TZOVaBancoBic::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;

    // The title number may be empty only when ResponEmissao is not tbCliEmite; the digit is then a
    // fixed "0" and no modulo is calculated.
    const std::string digito =
        c.ResponEmissao != tbCliEmite && t.NossoNumero().empty() ? "0" : CalcularDigitoVerificadorArquivo(t);
    // Bic's remittance has one position for the wallet, "4" for Bradesco's wallet 09; any other wallet has no
    // code there.
    const std::string carteira = CnabZeros(Trim(t.Carteira()), 2);
    // A wallet held as "9" is padded to "09" first and accepted.
    if (carteira != "09")
        throw EZOVaBoletoException("Carteira " + carteira + " sem código na remessa do Bic: use a carteira 09");
    const std::string instrucao = CodigoInstrucao(t);
    const std::string especie = CodigoEspecie(t, false);
    const int dias = DiasProtesto(t);
    const std::string diasProtesto = dias > 0 ? CnabZeros(dias, 2) : "  ";
    // A protest takes over the instruction field, so Instrucao1 and Instrucao2 are not sent with
    // it.
    const std::string instrucoes = dias > 0 ? "0700" : InstrucoesSemProtesto(t, instrucao);
    const std::string inscricaoCedente = c.TipoInscricao == pFisica ? "01" : "02";
    const std::string avalista = OnlyNumber(s.SacadoAvalista.CNPJCPF);
    // The guarantor's name decides whether a type is sent; fourteen digits then mean "02", and any
    // other length, even none, "01".
    const std::string tipoAvalista = Trim(s.Avalista()).empty() ? "  " : avalista.size() == 14 ? "02" : "01";
    const std::string nossoNumero = t.NossoNumero() + digito;
    // Writes the first 107 positions, common to both records, and returns the record so that the
    // caller can go on chaining at 108.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *tipo) -> TZOVaRegistroCNAB & {
        return r.Texto(tipo)
            .Texto(inscricaoCedente)
            .Zeros(OnlyNumber(c.CNPJCPF()), 15)
            .Identificador("Código de Transmissão", c.CodigoTransmissao, 10)
            .Espacos(34)
            .Texto("0")
            .Brancos(nossoNumero, 7)
            .Espacos(37);
    };

    // A discount date before 2000 is sent as an empty date. The fine date is the day after the due
    // date and is written even when the fine type is "3".
    TZOVaRegistroCNAB r1(400);
    inicio(r1, "1")
        .Texto("4")
        .Texto(instrucao)
        .Brancos(CnabSemControle(t.SeuNumero), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("320")
        .Texto("00900")
        .Brancos(especie, 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto.value() >= EncodeDate(2000, 1, 1).value() ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(TipoPessoa(s.Pessoa))
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .Brancos(OnlyNumber(s.CEP), 8) // the eight digits: "80010-000" as typed would lose its last one
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Texto(t.PercentualMulta > 0 ? "2" : "3")
        .Data(IncDay(t.Vencimento(), 1), "ddmmyy")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 13)
        .Espacos(19)
        .Texto(diasProtesto)
        .Texto("9")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // Its number is Count() + 2 because r1 has not been added yet: with only the header in the
    // list, the two records are 2 and 3.
    TZOVaRegistroCNAB r2(400);
    inicio(r2, "2")
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Texto(tipoAvalista)
        .Zeros(avalista, 15)
        .Espacos(40)
        .Espacos(190)
        .Zeros(int64_t(aRemessa.Count()) + 2, 6);
    aRemessa.Add(r1.FimMaiusculas());
    aRemessa.Add(r2.FimMaiusculas());
}

std::string TZOVaBancoBic::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Bic não tem layout de remessa CNAB240: use o CNAB400");
}

// Produces no record: it calls the header method just to raise the same exception.
std::string TZOVaBancoBic::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoBic::LerRetorno240(const TStringList &aRetorno)
{
    TZOVaBancoClass::LerRetorno240(aRetorno); // no layout of its own: the FEBRABAN return
}
