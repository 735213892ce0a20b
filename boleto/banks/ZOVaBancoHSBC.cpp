// ZOVaBancoHSBC.cpp - HSBC (399): CSB and CNR boletos, CNAB 400 remittance, CNAB 400 and 240 returns, code tables.
#include "boleto/banks/ZOVaBancoHSBC.h"

#include <cmath>

#include "boleto/banks/ZOVaModulo11.h"
#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "boleto/banks/ZOVaOcorrenciasCnab400.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// HSBC's own return occurrences beyond the shared rows, both ways.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {31, toRetornoLiquidadoPorConta},
    {38, toRetornoLiquidadoSemRegistro},
};

// Species of the detail (148-149).
constexpr TZOVaCodigoTexto kEspecies[] = {{1, "DP"},  {2, "NP"}, {3, "NS"}, {5, "RC"},
                                          {10, "DS"}, {8, "SD"}, {9, "CE"}, {98, "PD"}};

// Whole days between two dates, without sign.
int64_t Dias(TDateTime a, TDateTime b)
{
    // The order of the two dates does not matter, and a part of a day is dropped: 10.5 days count
    // as 10.
    return int64_t(std::fabs(a.value() - b.value()));
}

// A day count written in `largura` digits; one that does not fit is refused rather than cut.
int64_t DiasQueCabem(int64_t dias, int largura, const char *prazo)
{
    // The limit is ten to the power of the width: with two digits 99 passes and 100 is refused,
    // with three the last that fits is 999.
    if (dias >= int64_t(std::pow(10, largura)))
        throw EZOVaBoletoException(std::string(prazo) + " de " + std::to_string(dias) + " dias não cabe nas " +
                                   std::to_string(largura) + " posições do HSBC");
    return dias;
}

// The agency, "55" and the agency again, then the account with its digit: the same block in header and detail.
void ContaHSBC(TZOVaRegistroCNAB &r, const TZOVaCedente &c)
{
    // Always 17 columns: 4 + 2 + 4 + 7. Agency "123" is written as "0123", and account "12345"
    // with digit "67" fills the last seven as "1234567".
    const std::string agencia = CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4);
    r.Texto(agencia).Texto("55").Texto(agencia).Identificador("Conta", OnlyNumber(c.Conta()) + Trim(c.ContaDigito), 7);
}

} // namespace

TZOVaBancoHSBC::TZOVaBancoHSBC(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 399;
    fpDigito = 9;
    fpNome = "HSBC";
    // This is the CNR width. CSB titles get their five digits from CalcularTamMaximoNossoNumero.
    fpTamanhoMaximoNossoNum = 13;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
}

std::string TZOVaBancoHSBC::NomeCarteira(std::string_view carteira)
{
    const std::string c = Trim(carteira);
    // Accepts the wallet by number or by name: "1" and "01" both give "CSB", "2" gives "CNR".
    // Other text comes back trimmed but otherwise unchanged, so the callers must deal with unknown
    // names themselves.
    if (StrIsNumber(c))
    {
        const int64_t n = CnabNumero(c);
        if (n == 1)
            return "CSB";
        if (n == 2)
            return "CNR";
    }
    return c;
}

std::string TZOVaBancoHSBC::DataToJuliano(TDateTime data) const
{
    // Four zeros keep the field at its full width when there is no date, and DecodeDate never sees
    // an empty one.
    if (data.value() <= 0)
        return "0000";
    int a, m, d;
    DecodeDate(data, a, m, d);
    // Day of the year in three digits, then the last digit of the year: 1 February 2025 is day 32
    // and gives "0325". The same text comes round again every ten years.
    return CnabZeros(DayOfTheYear(data), 3) + std::to_string(a % 10);
}

std::string TZOVaBancoHSBC::CalcularDigito(std::string_view documento) const
{
    // Works on fpModulo, a calculator that belongs to the object and is also used by
    // MontarCampoNossoNumero. Its settings can change even inside const methods, so each use has
    // to set up what it depends on.
    return ZOVaDigitoModulo11(fpModulo, documento);
}

std::string TZOVaBancoHSBC::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Brought to exactly 13 digits, by cutting at the left or filling with zeros, as the CNR bar
    // code does with the same number.
    const std::string n = CnabZeros(CnabDireita(t.NossoNumero(), 13), 13);
    const std::string d1 = CalcularDigito(n);
    // The sum of three numbers of at most 15, 7 and 6 digits: it fits 64 bits.
    const int64_t soma = CnabNumero(n + d1 + "4") +
                         CnabNumero(CnabIdentificador("Código do Cedente", Trim(Cedente().CodigoCedente), 7)) +
                         CnabNumero(CnabData(t.Vencimento(), "ddmmyy"));
    // Three characters: the first digit, a fixed "4" and a digit over the sum. For number 123, if
    // the first digit were 5, code 1234567 and a due date of 10 July 2025 give 12354 + 1234567 +
    // 100725 = 1347646. The due date is part of the sum, so changing it can change the printed
    // number.
    return d1 + "4" + CalcularDigito(std::to_string(soma));
}

int TZOVaBancoHSBC::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view, std::string_view) const
{
    // The width depends on the wallet, so an empty one cannot be answered. Code that fills a title
    // must therefore set the wallet before the number, as both return readers do.
    if (Trim(carteira).empty())
        throw EZOVaBoletoException("Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
    // Each wallet its own width: a CSB title never narrows the CNR titles that follow it.
    return EhCSB(carteira) ? 5 : 13;
}

std::string TZOVaBancoHSBC::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes through the code, so occurrences that share a code also share a description.
    return ZOVaDescricaoOcorrenciaCnab400(TipoOCorrenciaToCod(t));
}

TZOVaTipoOcorrencia TZOVaBancoHSBC::CodOcorrenciaToTipo(int codigo) const
{
    // The bank's own rows go along with the code, and the way back below passes the same table, so
    // 31 and 38 survive a round trip.
    return ZOVaOcorrenciaCnab400(kRetorno, codigo);
}

std::string TZOVaBancoHSBC::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return ZOVaCodigoOcorrenciaCnab400(kRetorno, t);
}

std::string TZOVaBancoHSBC::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    return ZOVaMotivoCnab400(t, motivo);
}

TZOVaTipoOcorrencia TZOVaBancoHSBC::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // A code that the shared instruction table does not have counts as a registration.
    return ZOVaProcurarTipo(kZOVaInstrucoesCnab400, codigo).value_or(toRemessaRegistrar);
}

// ----- boleto ----------------------------------------------------------------------------------------------------

std::string TZOVaBancoHSBC::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // Outside CSB the number is printed as stored, followed by the three characters of
    // CalcularDigitoVerificador.
    if (!EhCSB(t.Carteira()))
        return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
    // The agreement's five digits before the five of the nosso número, and their digit with the weights 2 to 7.
    const std::string &nn = t.NossoNumero();
    // Six digits or more mean the agreement is already in front of the number, and adding it again
    // would double it. Otherwise it is put there: agreement 12345 and number 00678 give
    // "1234500678".
    const std::string base =
        nn.size() >= 6 ? CnabDireita(nn, 10) : CnabIdentificador("Convênio", Trim(Cedente().Convenio), 5) + nn;
    // The calculator is shared, so the standard setup comes first and then the final weight of 7,
    // or settings from an earlier use could leak in. DigitoFinal has a result for this document
    // only after Calcular.
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    fpModulo.setDocumento(base);
    fpModulo.Calcular();
    // Eleven characters for CSB, ten digits and the check digit. The CNAB 400 detail writes this
    // text without a width of its own, so its length must not change.
    return CnabDireita(base, 10) + std::to_string(fpModulo.DigitoFinal());
}

std::string TZOVaBancoHSBC::MontarCampoCodigoCedente(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // CSB prints the agency before the code; the other wallets print the code alone.
    return EhCSB(t.Carteira()) ? c.Agencia() + "-" + c.CodigoCedente : c.CodigoCedente;
}

std::string TZOVaBancoHSBC::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const std::string carteira = NomeCarteira(t.Carteira());
    const TZOVaCedente &c = Cedente();
    std::string campoLivre;
    // Both forms come to 25 digits, the length of the free field: CSB is 11 + 4 + 5 + 2 + 3, CNR
    // is 7 + 13 + 4 + 1. The wallet name is tested here, not its number, because NomeCarteira has
    // already translated "1" and "2".
    if (carteira == "CSB")
        campoLivre = CnabDireita(CnabZeros(MontarCampoNossoNumero(t), 13), 11) +
                     CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
                     CnabIdentificador("Conta", OnlyNumber(c.Conta()), 5) +
                     CnabIdentificador("Dígito da Conta", OnlyNumber(c.ContaDigito), 2) + "001";
    else if (carteira == "CNR")
        campoLivre = CnabIdentificador("Código do Cedente", Trim(c.CodigoCedente), 7) +
                     CnabZeros(CnabDireita(t.NossoNumero(), 13), 13) + DataToJuliano(t.Vencimento()) + "2";
    else
        throw EZOVaBoletoException("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    return MontarCodigoBarrasComCampoLivre(t, campoLivre);
}

// ----- CNAB 400 remittance ---------------------------------------------------------------------------------------

void TZOVaBancoHSBC::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400. The account block from ContaHSBC takes columns 28-44, which is
    // where LerRetorno400 looks for agency, account and digit in the return header.
    r.Texto("01REMESSA01").Brancos("COBRANCA", 15).Texto("0");
    ContaHSBC(r, c);
    r.Espacos(2)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Texto("399")
        .Brancos("HSBC", 15)
        .Data(Hoje(), "ddmmyy")
        .Texto("01600")
        .Texto("BPI")
        .Espacos(2)
        .Texto("LANCV08")
        .Espacos(277)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoHSBC::CampoMultaAbatimento(const TZOVaTitulo &t, std::string_view instrucao) const
{
    // Two different codes meet here: this is the title's first instruction, which decides the form
    // of the fine, while the parameter is the occurrence code of the record. Each way out must
    // give exactly 13 characters, since the detail writes the result without padding.
    const std::string i = Trim(t.Instrucao1);
    const double p = t.PercentualMulta;
    // A granted or cancelled abatement takes the field first; the fine cannot share it in the same
    // record.
    if ((instrucao == "04" || instrucao == "05") && t.ValorAbatimento > 0)
        return CnabZeros(CnabCentavos(t.ValorAbatimento), 13);
    // Without a fine, or with an instruction that does not call for one, the field is 13 zeros.
    if (p <= 0 || (i != "15" && i != "16" && i != "22" && i != "24" && i != "73" && i != "74"))
        return std::string(13, '0');
    // One flag tells a fixed fine from a rate: the rate fields get the rate of a fixed fine, the amount fields
    // the amount of a rate.
    const double taxa = ZOVaMultaPercentual(t);
    // The rate has four digits, two of them decimals, so 100% would need a fifth: 2% is written
    // "0200".
    if (taxa >= 100)
        throw EZOVaBoletoException("Multa de " + std::to_string(taxa) + "% não cabe nas posições do HSBC");
    const std::string percentual = CnabZeros(CnabCentesimos(taxa), 4);
    // A lambda, so the days are counted, and can be refused, only for the instructions that write
    // them. Instructions 15, 16 and 24 never fail because of a long period.
    const auto dias = [&] { return CnabZeros(DiasQueCabem(Dias(t.DataMoraJuros, t.Vencimento()), 3, "Multa"), 3); };
    // Date, rate and three blanks, 6 + 4 + 3: a fine of 2% from 10 July 2025 gives "1007250200"
    // and the blanks.
    if (i == "15" || i == "16")
        return CnabData(t.DataMoraJuros, "ddmmyy") + percentual + "   ";
    // Here the date's place is blank and the days follow the rate: 2% after ten days ends in
    // "0200010".
    if (i == "73" || i == "74")
        return "      " + percentual + dias();
    // Instructions 22 and 24: the fine as an amount, in cents of the title's value.
    const int64_t multa = ZOVaMultaCentavos(t);
    // The first value with eleven digits; a wider amount would push every later field of the
    // record out of place.
    if (multa >= 10000000000)
        throw EZOVaBoletoException("Multa de " + std::to_string(multa) + " centavos não cabe nas posições do HSBC");
    // Ten digits of cents and three of days: a fine of 3.00 after ten days gives "0000000300" and
    // "010" for instruction 22, and "000" in place of the days for 24.
    return CnabZeros(multa, 10) + (i == "22" ? dias() : "000");
}

void TZOVaBancoHSBC::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    // Tested before the record is started, so a title from another wallet never reaches the
    // remittance.
    if (!EhCSB(t.Carteira()))
        throw EZOVaBoletoException("A remessa CNAB400 do HSBC registra títulos da carteira CSB: a carteira " +
                                   Trim(t.Carteira()) + " não cabe no layout");
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Worked out first because CampoMultaAbatimento needs it to choose between abatement and fine;
    // the same value then goes into 109-110.
    const std::string instrucao = ZOVaInstrucaoCnab400(t);
    const std::string codigoEspecie = ZOVaEspecieCnab400(kEspecies, t.EspecieDoc, "HSBC");
    const TDateTime desconto = ZOVaDataDesconto400(t);
    const std::string multa = CampoMultaAbatimento(t, instrucao);
    const bool protesto = t.DataProtesto().value() > 0;
    // The count is from due date to protest date and must fit two digits, so 100 days or more
    // refuse the title. Without a protest date the zero is never written.
    const int64_t diasProtesto = protesto ? DiasQueCabem(Dias(t.Vencimento(), t.DataProtesto()), 2, "Protesto") : 0;
    // Split later into five and three digits: "80010-123" gives "80010" and "123". With five
    // digits or fewer, the second part is three zeros.
    const std::string cep = OnlyNumber(s.CEP);

    // Built in a local record and added at the end, so an exception from any field leaves the
    // remittance as it was.
    TZOVaRegistroCNAB r(400);
    r.Texto("102").ZerosDigitos(c.CNPJCPF(), 14).Texto("0");
    ContaHSBC(r, c);
    // The fields go on from column 36 in file order. Three of them arrive already formatted and
    // are not padded here: the printed number with 11 characters, the instruction with 2 and the
    // fine or abatement with 13.
    r.Espacos(2)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(MontarCampoNossoNumero(t))
        .Data(desconto, "ddmmyy")
        .Valor(t.ValorDesconto, 11)
        .Data(desconto, "ddmmyy")
        .Valor(t.ValorDesconto, 11)
        .Texto("1")
        .Texto(instrucao)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("399")
        .Texto("00000")
        .Brancos(codigoEspecie, 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Identificador("Instrução 1", Trim(t.Instrucao1), 2)
        .Identificador("Instrução 2", Trim(t.Instrucao2), 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(desconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Texto(multa)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + s.Numero + s.Complemento), 38)
        .Espacos(2)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .Zeros(cep.substr(0, std::min<size_t>(5, cep.size())), 5)
        .Zeros(cep.size() > 5 ? cep.substr(5, 3) : "", 3)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(CnabSemControle(s.SacadoAvalista.NomeAvalista), 39)
        .Texto(c.ResponEmissao == tbCliEmite ? " " : "S");
    // Blanks, not zeros, when there is no protest, because "00" could be read as a protest on the
    // due date itself.
    if (protesto)
        r.Zeros(diasProtesto, 2);
    else
        r.Espacos(2);
    // Brings the record to 400 columns; the sequence number is the count of lines so far plus one,
    // so it stays right only if records are added in file order.
    r.Texto("9").Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoHSBC::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O HSBC não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoHSBC::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Ends in the header method's exception, so no title is ever written in this format.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

// ----- returns ---------------------------------------------------------------------------------------------------

void TZOVaBancoHSBC::LerNossoNumero(TZOVaTitulo &t, std::string_view campo) const
{
    // The title's wallet must already be set: it decides between 5 and 13 digits, and an empty one
    // raises an exception.
    const size_t largura = size_t(CalcularTamMaximoNossoNumero(t.Carteira(), "", ""));
    t.setNossoNumero(CnabIdentificador("Nosso Número", Trim(campo), largura));
}

void TZOVaBancoHSBC::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    // The service name in the header tells the two kinds of file apart. It decides where the
    // credit date, the titles' own number and the nosso número are read, and whether the
    // beneficiary's document is taken over.
    const bool cnr = CnabLerTexto(h, 12, 15) == "COBRANCA CNR";
    const std::string agencia = Trim(CnabCopy(h, 28, 4));
    const std::string conta = Trim(CnabCopy(h, 38, 5));
    const std::string contaDigito = Trim(CnabCopy(h, 43, 2));
    const std::string codigo = CnabCopy(h, 109, 11);
    b.DataArquivo = CnabLerData(h, 95, 6);
    if (!cnr)
        b.DataCreditoLanc = CnabLerData(h, 120, 6);
    b.NumeroArquivo = int(CnabLerNumero(h, 389, 5));
    // With only a header and a trailer there is no detail; the index then points past the last
    // line, so the trailer is not mistaken for one.
    const std::string &primeiro = LinhaRetorno(aRetorno, aRetorno.Count() > 2 ? 1 : aRetorno.Count());
    // The values 11 and 14 are the lengths of a CPF and a CNPJ; both documents end at column 17.
    // With any other value the document stays empty and is not compared.
    const int64_t inscricao = CnabLerNumero(primeiro, 2, 2);
    const std::string documento = inscricao == 11   ? CnabCopy(primeiro, 7, 11)
                                  : inscricao == 14 ? CnabCopy(primeiro, 4, 14)
                                                    : std::string();
    if (!b.LeCedenteRetorno)
    {
        // "Informado" is the beneficiary's own value, "Esperado" what the file says.
        const auto diferente = [](const char *mensagem, const std::string &cedente, const std::string &arquivo) {
            return EZOVaBoletoException(std::string(mensagem) + "\r\rInformado = " + cedente +
                                        "\rEsperado = " + arquivo);
        };
        if (!documento.empty() && documento != OnlyNumber(c.CNPJCPF()))
            throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
        // Compared as numbers, so zeros on the left make no difference: "00000012345" matches
        // 12345. The fallback -1 cannot match a code made of digits.
        if (CnabLerInt(codigo, 1, 11, -1) != CnabNumero(OnlyNumber(c.CodigoCedente)))
            throw diferente("Cedente do arquivo inválido", OnlyNumber(c.CodigoCedente), codigo);
        if (agencia != OnlyNumber(c.Agencia()))
            throw diferente("Agencia do arquivo inválido", OnlyNumber(c.Agencia()), agencia);
        const int64_t contaArquivo = CnabLerInt(conta, 1, 5, -1);
        if (contaArquivo != CnabNumero(c.Conta()))
            throw diferente("Conta do arquivo inválido", std::to_string(CnabNumero(c.Conta())),
                            std::to_string(contaArquivo));
    }
    else
    {
        // The kind first: the document's setter validates it as a CPF or a CNPJ by the kind.
        c.TipoInscricao = inscricao == 11 ? pFisica : pJuridica;
        c.Nome = CnabLerTexto(h, 47, 30);
        // A CNR file does not supply the document, so the beneficiary keeps the one it has; name,
        // agency and account are still taken over.
        if (!cnr && !documento.empty())
            c.setCNPJCPF(documento);
        c.setAgencia(agencia);
        // The return brings no agency digit, and one left from an earlier beneficiary would not
        // belong to the new agency.
        c.AgenciaDigito.clear();
        c.setConta(conta);
        c.ContaDigito = contaDigito;
    }

    // The header checks are all done by now, so a file they refuse does not wipe the titles
    // already in the list.
    b.ListadeBoletos.Clear();
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = cnr ? CnabCopy(l, 117, 6) : CnabCopy(l, 38, 25);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        // Read once and used twice: the reasons that follow are interpreted according to this
        // occurrence.
        const int ocorrencia = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, ocorrencia);
        LerMotivosRetorno400(t, l, ocorrencia);
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        t.setVencimento(CnabLerData(l, 147, 6));
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorRecebido = CnabLerValor(l, 254, 13);
        // Must come before LerNossoNumero, which takes its width from the wallet. In a CSB line
        // the printed field covers 127-137, and 132-136 inside it are the number without agreement
        // and digit.
        t.setCarteira(CnabCopy(l, 108, 1));
        // A CSB title comes back as its printed field (agreement, number, digit): the five digits of its number.
        if (cnr)
            LerNossoNumero(t, CnabCopy(l, 63, 13));
        else if (EhCSB(t.Carteira()))
            LerNossoNumero(t, CnabCopy(l, 132, 5));
        else
            LerNossoNumero(t, CnabCopy(l, 127, 11));
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        // CNR gives a credit date for each title; for CSB the single date from the header, stored
        // above, covers the whole file.
        if (cnr)
            t.DataCredito = CnabLerData(l, 83, 6);
    }
}

void TZOVaBancoHSBC::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string &lote = LinhaRetorno(aRetorno, 1);
    if (CnabLerNumero(lote, 200, 6) > 0) // a day and month of zeros: no date
        b.DataCreditoLanc = CnabLerData(lote, 200, 8);
    const std::string agencia = CnabLerTexto(h, 53, 5);
    const std::string conta = CnabLerTexto(h, 59, 12);
    const std::string digito = CnabCopy(h, 71, 1);
    // A beneficiary taken from the file takes its kind too, which says how long the document is.
    const TZOVaPessoa pessoa = !b.LeCedenteRetorno            ? c.TipoInscricao
                               : CnabCopy(lote, 18, 1) == "1" ? pFisica
                                                              : pJuridica;
    // Both forms end at column 33: a CNPJ is the last 14 of the 15 columns from 19, a CPF the 11
    // columns from 23.
    const std::string documento = pessoa == pJuridica ? CnabDireita(Trim(CnabCopy(lote, 19, 15)), 14)
                                                      : CnabDireita(Trim(CnabCopy(lote, 23, 11)), 11);
    // Runs before the beneficiary is changed, so a file refused here leaves its data as they were.
    // Account and digit are joined for the comparison.
    ValidarDadosRetorno(agencia, conta + digito, documento, true);
    if (b.LeCedenteRetorno)
    {
        // The kind goes in before the document, as its setter validates by it.
        c.TipoInscricao = pessoa;
        c.Nome = CnabLerTexto(h, 73, 30);
        c.setCNPJCPF(documento);
        c.setAgencia(agencia);
        c.AgenciaDigito = "0";
        c.setConta(conta);
        c.ContaDigito = digito;
        // The code is put together from the account and its digit: 12345 and 6 give "123456".
        c.CodigoCedente = conta + digito;
    }

    // The base class walks the file and pairs the segments; the lambda fills a title from segment
    // T and the shared FEBRABAN reader adds the data of segment U.
    LerSegmentosTU(aRetorno,
                   [this](TZOVaTitulo &t, const std::string &l) {
                       t.SeuNumero = CnabLerTexto(l, 59, 15);
                       t.NumeroDocumento = CnabCopy(l, 59, 15);
                       LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
                       // Without a date in the file the title keeps its own due date, instead of
                       // having it overwritten by an empty one.
                       if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                           t.setVencimento(d);
                       t.setValorDocumento(CnabLerValor(l, 82, 15));
                       t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
                       // Again the wallet before the number, for the width.
                       t.setCarteira(CnabCopy(l, 58, 1));
                       LerNossoNumero(t, CnabCopy(l, 38, 13));
                       t.CodigoLiquidacao = CnabCopy(l, 214, 10);
                       // The ten columns from 214 hold up to five reasons of two characters each,
                       // the last at 222-223. Blank places are skipped, so a gap does not end the
                       // reading.
                       for (size_t m = 0; m < 5; ++m)
                           if (const std::string cod = CnabCopy(l, 214 + 2 * m, 2); !Trim(cod).empty())
                               AdicionarMotivo(t, cod);
                       const int banco = int(CnabLerInt(l, 97, 3, -1));
                       // Zero stands for the bank itself and becomes 399; any other value is kept,
                       // -1 included.
                       t.Liquidacao.Banco = banco == 0 ? fpNumero : banco;
                       t.Liquidacao.Agencia = CnabCopy(l, 100, 5);
                       t.Liquidacao.Origem.clear();
                       t.Liquidacao.FormaPagto.clear();
                   },
                   LerSegmentoUFebraban, {});
}
