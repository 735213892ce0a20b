// ZOVaBancoBRB.cpp - BRB (070): ASBACE key, barcode, the bank's CNAB 400 remittance and return.
#include "boleto/banks/ZOVaBancoBRB.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAsbace.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrence codes (109-110).
constexpr TZOVaCodigoTipo kRetorno[] = {
    {0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado}, {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},           {9, toRetornoLiquidado},
};

// Species codes of the detail (145-146); any other species goes as "39".
struct TEspecieBRB
{
    std::string_view Especie, Codigo;
};
// Compared with the trimmed, upper-cased species of the title, so " dm " goes as "21". The keys
// here must stay in upper case or they never match.
constexpr TEspecieBRB kEspecies[] = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}};

std::string ModalidadeBRB(const TZOVaCedente &c)
{
    const std::string m = Trim(c.Modalidade);
    // The barcode key and the printed nosso número both start from the modality, so a blank one
    // stops the title before a key one digit short is built. The whole trimmed text is returned;
    // the key takes only its first character.
    if (m.empty())
        throw EZOVaBoletoException("Campo Modalidade não informado, impossivel continuar.");
    return m;
}

// A count of days in two digits; one of 100 or more keeps its first two.
// A day count in its two positions; 100 days or more would be read as another count (120 as 12): refused.
std::string DoisDias(int dias, const char *oque)
{
    if (dias > 99)
        throw EZOVaBoletoException(std::string(oque) + " de " + std::to_string(dias) +
                                   " dias não cabe nas duas posições do BRB (máximo 99)");
    // A negative count is written as "00", and 7 as "07".
    return CnabZeros(std::max(dias, 0), 2);
}

// The account as printed: at least six digits, a point before each group of three from the right.
std::string ContaComPontos(std::string_view conta)
{
    // Eighteen digits still fit a 64-bit integer. Going through the number drops the zeros on the
    // left before the account is filled again to six digits, so "0000012345" and "12345" both
    // print as "012.345".
    const std::string digitos = CnabZeros(std::to_string(CnabNumero(CnabIdentificador("Conta", conta, 18))), 6);
    std::string r;
    for (size_t i = 0; i < digitos.size(); ++i)
    {
        // Counts the digits still to be written: "1234567" gets a point before index 1 (six left)
        // and index 4 (three left), giving "1.234.567". Index 0 is excluded so that a six-digit
        // account does not start with a point.
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            r += '.';
        r += digitos[i];
    }
    return r;
}

} // namespace

TZOVaBancoBRB::TZOVaBancoBRB(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 70;
    fpDigito = 1;
    fpNome = "BRB";
    // Twelve is the length of the printed number: modality, six digits, "070" and the two ASBACE
    // digits. The title's own number takes only six of them.
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
}

std::string TZOVaBancoBRB::CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) const
{
    // The cut makes a complete key acceptable too: of 25 digits the last two are ignored and
    // calculated again.
    return CalcularDigitosAsbace(ChaveASBACESemDigito.substr(0, 23));
}

std::string TZOVaBancoBRB::MontarChaveASBACE(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string modalidade = ModalidadeBRB(c);
    // The number as an integer: "00035791" and "35791" are the same title.
    const int64_t nn = CnabNumero(CnabIdentificador("Nosso Número", t.NossoNumero(), 6));
    // The widths 3 + 3 + 6 + 1 + 1 + 6 + 3 make the 23 digits that the check digits are calculated
    // over. MontarCampoNossoNumero cuts this key at a fixed position, so a change of width or
    // order here also changes the printed number.
    const std::string chave = "000" + CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 3) +
                              CnabIdentificador("Conta", OnlyNumber(c.Conta()), 6) +
                              CnabIdentificador("Dígito da Conta", c.ContaDigito.substr(0, 1), 1) +
                              modalidade.substr(0, 1) + CnabZeros(nn, 6) + "070";
    return chave + CalculaDigitosChaveASBACE(chave);
}

TZOVaTipoOcorrencia TZOVaBancoBRB::CodOcorrenciaToTipo(int codigo) const
{
    // Codes 6 and 9 both give a settled title, while 5 is kept apart as settled without
    // registration. A code outside the table, such as 7, gives toRetornoOutrasOcorrencias instead
    // of an error.
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoBRB::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(t, MontarChaveASBACE(t));
}

std::string TZOVaBancoBRB::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // Skips "000", agency, account and account digit (3 + 3 + 6 + 1 = 13). Modality 1 and number
    // 35791 leave "1035791070" followed by the two check digits, twelve in all.
    return MontarChaveASBACE(t).substr(13);
}

std::string TZOVaBancoBRB::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency 58, account 12345 and digit 6 print as "000-058.012.345-6".
    return "000-" + CnabZeros(c.Agencia(), 3) + "." + ContaComPontos(c.Conta()) + "-" +
           CnabZeros(c.ContaDigito.substr(0, 1), 1);
}

void TZOVaBancoBRB::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    // The bank's header has 39 positions, not the 400 of the details.
    const TZOVaCedente &c = Cedente();
    // The fields add up to the width: 9 + 3 + 6 + 1 + 8 + 6 + 6 = 39. The last one is the number
    // of titles plus one for this header, so three titles give "000004".
    TZOVaRegistroCNAB r(39);
    r.Texto("DCB001075")
        .Identificador("Agência", OnlyNumber(c.Agencia()), 3)
        .Identificador("Conta", OnlyNumber(c.Conta()), 6)
        .Identificador("Dígito da Conta", c.ContaDigito.substr(0, 1), 1)
        .Data(Hoje(), "yyyymmdd")
        .Texto(FormatDateTime("hhnnss", Boleto().Agora()))
        .Zeros(int64_t(Boleto().ListadeBoletos.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoBRB::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Runs before the title's instructions are overwritten, so a title refused here keeps the ones
    // it had.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;

    // Interest and fine take the two instruction slots first; the payment limit and the protest go to the
    // first slot still "00", or nowhere.
    const bool juros = t.ValorMoraJuros > 0;
    // The caller's Instrucao1 and Instrucao2 are not sent: both are replaced in the title itself,
    // and the new values stay there after the record is written.
    t.Instrucao1 = juros ? "01" : "00";
    // With interest the day positions of the first slot repeat the code, "01"; without it they
    // stay "00" until the slot is taken.
    std::string dias1 = t.Instrucao1;
    const bool multa = t.PercentualMulta > 0;
    t.Instrucao2 = multa ? "03" : "00";
    std::string dias2 = multa ? "01" : "00";
    // Example: with interest, no fine, a payment limit of 5 days and a protest of 10, slot 1 is
    // "01"/"01", the limit takes slot 2 as "94"/"05" and the protest is left out. The limit is
    // offered first, so it wins the last free slot.
    const auto ocupar = [&](std::string_view codigo, const std::string &dias) {
        if (Trim(t.Instrucao1) == "00")
        {
            t.Instrucao1 = std::string(codigo);
            dias1 = dias;
        }
        else if (Trim(t.Instrucao2) == "00")
        {
            t.Instrucao2 = std::string(codigo);
            dias2 = dias;
        }
    };
    if (t.DataLimitePagto.value() > 0)
        ocupar(SameDate(t.DataLimitePagto, t.Vencimento()) ? "13" : "94",
               DoisDias(DaysBetween(t.DataLimitePagto, t.Vencimento()), "Prazo de pagamento"));
    // The day count is worked out before ocupar looks for a slot, so a protest term above 99 days
    // raises even when both slots are taken. Working days use the title's own count; otherwise the
    // term is the distance between the two dates.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
        ocupar("09", DoisDias(t.TipoDiasProtesto() == diUteis ? t.DiasDeProtesto()
                                                              : DaysBetween(t.Vencimento(), t.DataProtesto()),
                              "Prazo de protesto"));

    std::string especie = "39";
    const std::string doc = UpperCase(Trim(t.EspecieDoc));
    for (const auto &e : kEspecies)
        if (doc == e.Especie)
            especie = e.Codigo;
    const std::string convenio = Trim(c.Convenio).empty() ? "0050" : CnabBrancos(c.Convenio, 4);
    // Only modalities 1 and 2 send the nosso número, with its ASBACE digits; for the others the
    // field is twelve zeros and no key is built at this point.
    const int modalidade = ValorInteiro(c.Modalidade, 1);
    const std::string nossoNumero =
        modalidade == 1 || modalidade == 2 ? CnabZeros(MontarCampoNossoNumero(t), 12) : std::string(12, '0');
    const std::string endereco = s.Logradouro + ", " + s.Numero + " " + s.Complemento;
    // A postcode shorter than eight digits is completed with zeros on the right, so "70040" goes
    // as "70040000"; a longer one is cut to eight.
    const std::string cep = OnlyNumber(s.CEP);

    TZOVaRegistroCNAB r(400);
    // The pieces must add up to 400 in this order, since the layout is positional: the species
    // falls at 145-146 and the nosso número at 210-221. Changing one width moves every field after
    // it.
    r.Texto("01")
        .Identificador("Agência", c.Agencia(), 3)
        .Identificador("Conta", c.Conta(), 6)
        .Identificador("Dígito da Conta", c.ContaDigito.substr(0, 1), 1)
        .Brancos(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(CnabSemControle(s.NomeSacado), 35)
        .Brancos(CnabSemControle(endereco), 35)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Texto(cep.substr(0, 8) + std::string(8 - std::min<size_t>(8, cep.size()), '0'))
        .Texto(s.Pessoa == pFisica     ? "1"
               : s.Pessoa == pJuridica ? "2"
                                       : "9")
        .Brancos(CnabSemControle(t.SeuNumero), 13)
        .Brancos(Trim(c.Modalidade), 1)
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(especie)
        .Texto("0")
        .Texto("0")
        .Texto("02")
        .Texto("070")
        .Texto(convenio)
        .Espacos(30)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 14)
        .Texto(nossoNumero)
        .Texto(juros ? "50" : "00")
        .Valor(t.ValorMoraJuros, 14)
        .Valor(t.ValorAbatimento, 14)
        .Texto(t.ValorDesconto > 0 ? "53" : "00")
        .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 14)
        .Texto(t.Instrucao1)
        .Texto(dias1)
        .Texto(t.Instrucao2)
        .Texto(dias2)
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 5)
        .Brancos(CnabSemControle(c.Nome), 40)
        .Espacos(40)
        .Espacos(32);
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoBRB::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O BRB não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoBRB::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Never returns: the header method raises, so both 240 entry points give the same message. The
    // title's index only fills its parameter.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoBRB::LerRetorno240(const TStringList &)
{
    throw EZOVaBoletoException("O BRB não tem layout de retorno CNAB240: use o CNAB400");
}

void TZOVaBancoBRB::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    // An empty file has no first line, so bank -1 is checked instead of reading one.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &header = aRetorno[0];
    if (UpperCase(CnabCopy(header, 3, 7)) != "RETORNO")
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome());
    b.DataArquivo = CnabLerData(header, 95, 8);
    // Cleared only after the header has been accepted, so a file without "RETORNO" at 3-9 leaves
    // the current titles in place.
    b.ListadeBoletos.Clear();
    // Leaves out the first line (header) and the last (trailer). A file with only these two gives
    // an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Lines of another type are skipped, not refused, and create no title.
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 93, 13);
        t.NumeroDocumento = CnabCopy(l, 129, 12);
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.DataOcorrencia = CnabLerData(l, 111, 8);
        // A due date that reads as zero is not set, so the title keeps the one it was created
        // with.
        if (const TDateTime d = CnabLerData(l, 149, 8); d.value() != 0)
            t.setVencimento(d);
        t.setValorDocumento(CnabLerValor(l, 157, 13));
        t.ValorIOF = CnabLerValor(l, 219, 13);
        t.ValorAbatimento = CnabLerValor(l, 232, 13);
        t.ValorDesconto = CnabLerValor(l, 245, 13);
        t.ValorMoraJuros = CnabLerValor(l, 206, 13);
        t.ValorOutrosCreditos = CnabLerValor(l, 284, 13);
        t.ValorRecebido = CnabLerValor(l, 258, 13);
        t.setNossoNumero(CnabCopy(l, 71, 12));
        t.ValorDespesaCobranca = CnabLerValor(l, 180, 13);
        t.DataBaixa = CnabLerData(l, 300, 8);
    }
}
