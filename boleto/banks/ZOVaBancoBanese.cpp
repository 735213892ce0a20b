// ZOVaBancoBanese.cpp - Banese (047), "Cobrança Banese" CNAB 400 layout and the ASBACE key.
#include "boleto/banks/ZOVaBancoBanese.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaModulo11.h"
#include "boleto/banks/ZOVaAsbace.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Liquidation channels of segment T 214-215.
constexpr TZOVaCodigoTexto kCanais[] = {
    {2, "Casa Lotérica"},
    {3, "Agências CAIXA"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Internet Banking"},
    {7, "Correspondente Bancário"},
    {8, "Em Cartório"},
};

// Banese words the registration reasons 3 and 63 otherwise than Banestes; every other reason is the shared ASBACE
// list.
constexpr const char *kSegmentoInvalido = "CODIGO DE SEGMENTO INVALIDO";
constexpr const char *kEntradaJaCadastrada = "ENTRADA TITULO JA CADASTRADO";

} // namespace

TZOVaBancoBanese::TZOVaBancoBanese(TZOVaBanco &holder) : TZOVaBancoBanestes(holder)
{
    // The Banestes constructor has already run, so these assignments replace its values. The
    // ASBACE key needs 2 digits of agency, 9 of account with its digit, 9 of nosso número with its
    // digit and 3 of bank: 23 in all.
    fpNumero = 47;
    fpDigito = 7;
    fpNome = "Banese";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 2;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 101;
    fpLayoutVersaoLote = 60;
}

std::string TZOVaBancoBanese::CodigoLiquidacao_Descricao(int codigo)
{
    const char *texto = ZOVaProcurarTexto(kCanais, codigo);
    // An unknown channel comes back from the search as a null pointer, which must not reach
    // std::string; it becomes an empty description.
    return texto ? texto : "";
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::NossoNumero8(const TZOVaTitulo &t) const
{
    // Eight digits without the check digit. The check digit, the printed number, the ASBACE key
    // and the CNAB 400 field all start from this form, so they stay in step; the CNAB 240 segment
    // P formats the number on its own.
    return CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 8);
}

std::string TZOVaBancoBanese::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 11, weights 2 to 9, over the agency in three digits and the nosso número in eight.
    return ZOVaDigitoModulo11(fpModulo, CnabZeros(Trim(Cedente().Agencia()), 3).substr(0, 3) + NossoNumero8(t));
}

std::string TZOVaBancoBanese::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return NossoNumero8(t) + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoBanese::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // The account passes through an integer, which drops its zeros on the left before it is filled
    // to eight. Agency "12", account "1234" and digit "5" print as "12/000012345".
    return c.Agencia() + "/" + CnabZeros(int64_t(ValorInteiro(c.Conta())), 8) + c.ContaDigito;
}

std::string TZOVaBancoBanese::CalcularCampoASBACE(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string conta = CnabIdentificador("Conta", Trim(c.Conta()), 8) + Trim(c.ContaDigito);
    const std::string base = Trim(c.Agencia()) + conta + MontarCampoNossoNumero(t) + CnabZeros(fpNumero, 3);
    // The agency and the account digit go in as registered, without filling, so the total length
    // is what catches a wrong one: agency "012" makes 24 digits and a missing account digit 22.
    // The test comes before the check digits, which are calculated over exactly 23.
    if (base.size() != 23)
        throw EZOVaBoletoException("Chave ASBACE \"" + base +
                                   "\" do Banese deve ter 23 dígitos: agência de 2, conta de 8 e seu dígito");
    return base + CalcularDigitosAsbace(base);
}

// ----- code tables ---------------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // The two Banese wordings hold only for these two rejection occurrences. Reason 3 under
    // another occurrence is a different reason and goes to the Banestes description.
    if (t == toRetornoRegistroRecusado || t == toRetornoEntradaRejeitadaCarne)
    {
        if (motivo == 3)
            return kSegmentoInvalido;
        if (motivo == 63)
            return kEntradaJaCadastrada;
    }
    return TZOVaBancoBanestes::CodMotivoRejeicaoToDescricao(t, motivo);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::BlocoConta() const
{
    // The cut to eleven characters comes before the punctuation is removed, so points and dashes
    // count towards the eleven. Account "1234567" gives "00001234567", the form that
    // LerContaRetorno strips again.
    return CnabIdentificador("Conta", OnlyNumber(CnabCopy(Trim(Cedente().Conta()), 1, 11)), 11);
}

std::string TZOVaBancoBanese::CampoNossoNumeroRemessa(const TZOVaTitulo &t) const
{
    // The eight digits and their check digit from 63, so the return's 63-70 gives the nosso número back.
    return MontarCampoNossoNumero(t) + "0";
}

const char *TZOVaBancoBanese::IndicadorJuros(const TZOVaTitulo &t) const
{
    return t.ValorMoraJuros > 0 ? "0" : "9";
}

void TZOVaBancoBanese::LerContaRetorno(std::string_view bloco) const
{
    // The block is the account zero-filled to eleven digits, without its digit.
    const size_t inicio = bloco.find_first_not_of('0');
    // "00000012345" sets the account 12345. A block of zeros only sets "0" rather than an empty
    // account.
    Cedente().setConta(inicio == std::string_view::npos ? std::string_view("0") : bloco.substr(inicio));
}

// The empty body still has an effect: it replaces the Banestes step, which would otherwise run on
// each title.
void TZOVaBancoBanese::LerPagoRecebido(TZOVaTitulo &) const
{
    // Banese's 254-266 is what was received, as it stands: the file has no paid amount apart.
}

void TZOVaBancoBanese::LerMotivosRetorno(TZOVaTitulo &t, const std::string &linha) const
{
    // Four reasons at 378-385; a blank one is "00", so each title carries four codes and four texts.
    for (size_t m = 0; m < 4; ++m)
    {
        // The four two-digit codes start at 378, 380, 382 and 384.
        const std::string codigo = CnabCopy(linha, 378 + 2 * m, 2);
        AdicionarMotivo(t, Trim(codigo).empty() ? "00" : codigo);
    }
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

// Banestes has no CNAB 240 layout; Banese's headers are FEBRABAN's.
std::string TZOVaBancoBanese::GerarRegistroHeader240(int numeroRemessa)
{
    // The class name in the call matters: without it the method would call itself without end, and
    // through the direct base it would reach the Banestes version.
    return TZOVaBancoClass::GerarRegistroHeader240(numeroRemessa);
}

std::string TZOVaBancoBanese::DefinePosicaoUsoExclusivo() const
{
    // 20 + 20 + 29 = 69 positions. The middle text is right-aligned: "REMESSA-PRODUCAO" gets four
    // blanks before it and "REMESSA-TESTE" seven.
    return std::string(20, ' ') + CnabBrancosEsquerda(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20) +
           std::string(29, ' ');
}

std::string TZOVaBancoBanese::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // The three segments carry the movement "01" as a fixed text, so any other instruction would
    // be sent as a new registration if it got past this test.
    if (t.OcorrenciaOriginal.Tipo != toRemessaRegistrar)
        throw EZOVaBoletoException(
            "O CNAB240 do Banese só registra títulos (movimento 01): use o CNAB400 para as demais instruções");
    ConferirDatas(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // Records numbered one after the other in the batch (FEBRABAN G038), three per title.
    const int base = fpQtdRegsLote;
    // Writes the first 17 positions shared by P, Q and R: bank, batch, record type, sequence,
    // segment letter, a blank and the movement. Each record must call it before its own fields.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Zeros(fpNumero, 3).Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto("01");
    };
    // The bank's field takes the nosso número from its third digit: the two before it must be zeros.
    const std::string nn = CnabIdentificador("Nosso Número", OnlyNumber(t.NossoNumero()), 7);
    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > 0;
    // Protest needs both a date and a positive number of days; with only one of them the segment
    // says "3" and zero days.
    const bool protesto = t.DataProtesto().value() > 0 && t.DiasDeProtesto() > 0;
    const bool baixa = t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento();
    // Whole day numbers are subtracted, so the time of day does not count: 45000.0 to 45030.75 is
    // 30 days. Without a write-off date later than the due date the term is 60 days.
    const int64_t diasBaixa = baixa ? int64_t(t.DataBaixa.value()) - int64_t(t.Vencimento().value()) : 60;
    // Both term limits are tested before a segment is built or a counter moved, since a longer
    // number would not fit its fixed positions.
    if (diasBaixa > 999)
        throw EZOVaBoletoException("Prazo de baixa de " + std::to_string(diasBaixa) +
                                   " dias não cabe nas três posições do Banese");
    if (protesto && t.DiasDeProtesto() > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(t.DiasDeProtesto()) +
                                   " dias não cabe nas duas posições do Banese");
    // A code set on the title wins, by its first character. Without one, "1" is sent when there is
    // interest and "3" when there is none; the date and value that follow depend on the interest
    // alone.
    const std::string codigoMora = Trim(t.CodigoMora());

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // The widths add up to 240 with the 17 common positions. The title's own number at 196-220
    // falls back to the document number when blank. Position 224 is "2" only when the protest date
    // is after the due date and no write-off term applies; the write-off days at 225-227 are
    // written in either case.
    p.Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Texto(DefineCampoDigitoAgencia())
        .Identificador("Conta", c.Conta(), 12)
        .Texto(DefineCampoDigitoConta())
        .Espacos(1)
        .Zeros(nn, 20)
        .Texto("11122")
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Espacos(1)
        .BrancosEsq(DefineEspecieDoc(t), 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(juros && codigoMora.empty() ? "1"
               : codigoMora.empty()        ? "3"
                                           : codigoMora.substr(0, 1))
        .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
        .Valor(juros ? t.ValorMoraJuros : Currency(), 15)
        .Texto(desconto ? "1" : "0")
        .Data(desconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(desconto ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Zeros(Trim(t.SeuNumero).empty() ? t.NumeroDocumento : t.SeuNumero, 25)
        .Texto(protesto ? "1" : "3")
        .Zeros(protesto ? int64_t(t.DiasDeProtesto()) : 0, 2)
        .Texto(t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento() && !baixa ? "2" : "1")
        .Zeros(diasBaixa, 3)
        .Texto("09")
        .Repete('0', 10)
        .Texto("1");

    // Segment Q: texts right-aligned, as the bank's manual shows them.
    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    // The guarantor's type depends on the name, not on the document: a blank name gives "0" even
    // if a CNPJ or CPF is filled in.
    q.Texto(s.Pessoa == pJuridica ? "2" : "1")
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .BrancosEsq(s.NomeSacado, 40)
        .BrancosEsq(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .BrancosEsq(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .BrancosEsq(s.Cidade, 15)
        .BrancosEsq(s.UF, 2)
        .Texto(Trim(a.NomeAvalista).empty() ? "0"
               : a.Pessoa == pJuridica      ? "2"
                                            : "1")
        .Zeros(OnlyNumber(a.CNPJCPF), 15)
        .BrancosEsq(a.NomeAvalista, 40)
        .Texto("000")
        .Repete('0', 20)
        .Espacos(8);

    const bool multa = t.PercentualMulta > 0;
    TZOVaRegistroCNAB r(240);
    inicio(r, 3, "R");
    // PercentualMulta holds either the percentage or the fixed amount, told apart by
    // MultaValorFixo, and both go in hundredths: 2.00 is written as 200. A fine without its own
    // date starts the day after the due date.
    r.Repete('0', 48)
        .Texto(!multa             ? "0"
               : t.MultaValorFixo ? "1"
                                  : "2")
        .Data(!multa                    ? TDateTime()
              : t.DataMulta.value() > 0 ? t.DataMulta
                                        : IncDay(t.Vencimento(), 1),
              "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(110)
        .Repete('0', 8 + 3 + 5 + 1 + 12)
        .Espacos(2)
        .Texto("0")
        .Espacos(9);

    // Three records but one title. The first counter is the base of the next title's numbering, so
    // it must change together with the number of segments joined below.
    fpQtdRegsLote += 3;
    fpQtdRegsCobranca += 1;
    fpVlrRegsCobranca += t.ValorDocumento().toDouble();
    return CnabJuntar(p, q, r);
}

void TZOVaBancoBanese::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string &lote = LinhaRetorno(aRetorno, 1);
    const std::string agencia = CnabLerTexto(h, 53, 5);
    // The account field of the file header is the one the remittance writes: twelve digits and the digit.
    const std::string conta = CnabLerTexto(h, 59, 12);
    const std::string digitoConta = CnabCopy(h, 71, 1);
    const std::string inscricao = OnlyNumber(CnabCopy(lote, 19, 15));
    // The field has 15 positions, so the digits are taken from the right: 14 for a company, 11 for
    // a person. The type is the registered one here, because this value is checked against the
    // registered cedente.
    const std::string cnpjcpf = CnabDireita(inscricao, ced.TipoInscricao == pJuridica ? 14 : 11);
    // Agency and account are compared as numbers, so "00012" matches "12"; the digit is compared
    // as text. The test is skipped when the cedente is to be read from the file, since its data is
    // replaced below.
    if (!b.LeCedenteRetorno &&
        (CnabNumero(agencia) != CnabNumero(OnlyNumber(ced.Agencia())) || CnabNumero(conta) != CnabNumero(ced.Conta()) ||
         Trim(digitoConta) != Trim(ced.ContaDigito)))
        throw EZOVaBoletoException("Agencia: " + agencia + " \\ Conta: " + conta + "-" + digitoConta +
                                   " do arquivo não correspondem aos dados do Cedente!");
    // Agency and account have already been dealt with above, so they go blank and only the CNPJ or
    // CPF is passed.
    ValidarDadosRetorno("", "", cnpjcpf, false);
    // Both dates come from the batch header, the second line, not from the file header.
    b.DataArquivo = CnabLerData(lote, 192, 8);
    b.DataCreditoLanc = CnabLerData(lote, 200, 8);
    if (b.LeCedenteRetorno)
    {
        ced.Nome = CnabLerTexto(h, 73, 30);
        ced.TipoInscricao = CnabCopy(lote, 18, 1) == "1" ? pFisica : pJuridica;
        // Cut again with the type just read from the file; the value used for the check followed
        // the old type and could have the wrong length.
        ced.setCNPJCPF(CnabDireita(inscricao, ced.TipoInscricao == pJuridica ? 14 : 11));
        ced.setAgencia(OnlyNumber(agencia));
        ced.AgenciaDigito = "0";
        // Account "000000123456" with digit "7" gives the account "123456" and the cedente code
        // "1234567".
        const std::string semZeros = std::to_string(CnabNumero(conta));
        ced.setConta(semZeros);
        ced.ContaDigito = digitoConta;
        ced.CodigoCedente = semZeros + digitoConta;
    }

    // The first function fills the title from segment T, the second completes it from segment U.
    // Both write to the same title, so U must not reset what T has read.
    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            t.SeuNumero = CnabLerTexto(l, 106, 25);
            t.NumeroDocumento = CnabCopy(l, 59, 11);
            const int ocorrencia = int(CnabLerNumero(l, 16, 2));
            LerOcorrencia(t.OcorrenciaOriginal, ocorrencia);
            t.Sacado.NomeSacado = CnabCopy(l, 149, 40);
            if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                t.setVencimento(d);
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            // Fifteen positions, zero-filled: the number is its significant digits at the bank's width.
            t.setNossoNumero(CnabIdentificador("Nosso Número", Trim(CnabCopy(l, 42, 15)), 9));
            t.setCarteira(CnabCopy(l, 40, 2));
            // Positions 214-215 have two meanings, chosen by the occurrence: a payment channel for
            // 6, 9 and 17, and a reason for 2, 3, 26 and 30. Channel 6 on a settlement is
            // "Internet Banking", while the same 6 on a rejection goes to the reasons.
            if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17)
            {
                t.CodigoLiquidacao = CnabCopy(l, 214, 2);
                t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(int(CnabLerInt(l, 214, 2)));
                const int64_t forma = CnabLerInt(l, 216, 2);
                t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
            }
            const int banco = int(CnabLerInt(l, 97, 3, -1));
            // Bank 000 is taken as Banese itself, 47; any other value is kept as read.
            t.Liquidacao.Banco = banco == 0 ? fpNumero : banco;
            t.Liquidacao.Agencia = CnabCopy(l, 100, 5);
            t.Liquidacao.Origem.clear();
            // True for a blank field as well as for one of zeros only. The nosso número then
            // replaces both the title's number and the document number, so this must come after
            // setNossoNumero.
            if (Trim(t.SeuNumero).find_first_not_of('0') == std::string::npos)
            {
                t.SeuNumero = t.NossoNumero();
                t.NumeroDocumento = t.NossoNumero();
            }
            const int motivo = int(CnabLerInt(l, 214, 2));
            // Zero means no reason and adds nothing. The code is passed without its leading zero,
            // "3" for "03".
            if ((ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) && motivo != 0)
                AdicionarMotivo(t, std::to_string(motivo));
        },
        [&](TZOVaTitulo &t, const std::string &l) {
            LerSegmentoUFebraban(t, l);
            // The dates are cleared after the shared reader has filled them. Six zeros at the
            // start of the field are enough to count it as empty.
            if (CnabLerInt(l, 138, 6) == 0)
                t.DataOcorrencia = TDateTime();
            if (CnabLerInt(l, 146, 6) == 0)
                t.DataCredito = TDateTime();
        },
        {.soDetalhes = false}, ZOVaLerSegmentoW(*this));
}
