// ZOVaBancoAmazonia.cpp - Banco da Amazônia (003), CNAB 240 remittance over the Banco do Brasil structure.
#include "boleto/banks/ZOVaBancoAmazonia.h"

#include <filesystem>

namespace
{

// Width used throughout the class: the nosso número is padded to it before its check digit is
// computed, it fills the free field of the barcode with it, and both return readers receive it.
constexpr int kTamanhoNossoNumero = 16;

// Shared by the three CNAB 400 generators, which therefore raise before touching the list.
// LerRetorno400 does not call it, so reading a CNAB 400 return stays possible.
[[noreturn]] void SemCnab400()
{
    throw EZOVaBoletoException("CNAB 400 não implementado.");
}

// Text that is empty or all zeros gives an empty string, not "0". A caller that needs at least one
// digit must add it itself, and two all-zero numbers compare as equal.
std::string SemZerosEsquerda(std::string_view s)
{
    const size_t p = s.find_first_not_of('0');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

bool Um(TZOVaTipoOcorrencia t, std::initializer_list<TZOVaTipoOcorrencia> l)
{
    return std::find(l.begin(), l.end(), t) != l.end();
}

// One weight for each of the eleven positions Modulo11BB visits. Converte checks its index against
// the text only, not against this table, so the loop bound and the number of weights must change
// together.
constexpr int kPesosModulo11BB[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};

// The digit at position i (from 0) times its weight; a character that is not a digit counts 0.
int Converte(std::string_view texto, size_t i)
{
    return i < texto.size() && texto[i] >= '0' && texto[i] <= '9' ? (texto[i] - '0') * kPesosModulo11BB[i] : 0;
}

} // namespace

// The bank's modulo 11: the first eleven characters weighed with 7, 8, 9, 2 ... 9; the remainder (0 to 10) of the
// sum by 11 as decimal text. The second argument is not used.
std::string Modulo11BB(std::string_view texto, int)
{
    int soma = 0;
    for (size_t i = 0; i < 11; ++i)
        soma += Converte(texto, i);
    return std::to_string(soma % 11);
}

// The Banco do Brasil constructor runs first, so the assignments here replace whatever it set for
// the same fields.
TZOVaBancoAmazonia::TZOVaBancoAmazonia(TZOVaBanco &holder) : TZOVaBancoBrasil(holder)
{
    fpNumero = 3;
    fpDigito = 5;
    fpNome = "Banco da Amazônia";
    fpTamanhoMaximoNossoNum = kTamanhoNossoNumero;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpCodigosMoraAceitos = "123";
}

// ----- nosso número and barcode --------------------------------------------------------------------------------

int TZOVaBancoAmazonia::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view,
                                                     std::string_view) const
{
    // The agreement is checked before the wallet is looked at, so even wallet 001, whose width
    // does not depend on it, raises when it is blank. FormataNossoNumero, and with it the printed
    // number and segment P, inherits this requirement.
    const std::string convenio = Trim(Cedente().Convenio);
    if (convenio.empty())
        throw EZOVaBoletoException("Banco da Amazonia requer que o número do convênio seja informado.");
    if (carteira == "001")
        return 20;
    // Measured on the trimmed agreement: "1234" gives 16 positions, "1234567" gives 10.
    return convenio.size() <= 4 ? 16 : 10;
}

// Wallet 001 is padded with blanks and the others with zeros, to the width the agreement calls
// for. GerarRegistroTransacao240 later strips this padding again.
std::string TZOVaBancoAmazonia::FormataNossoNumero(const TZOVaTitulo &t) const
{
    const size_t tam = size_t(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), ""));
    return t.Carteira() == "001" ? CnabBrancos(t.NossoNumero(), tam) : CnabZeros(t.NossoNumero(), tam);
}

std::string TZOVaBancoAmazonia::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The remainder 1 is written "X".
    const std::string digitos = OnlyNumber(t.NossoNumero());
    // The width here is fixed at 16, not the 10, 16 or 20 of CalcularTamMaximoNossoNumero, so the
    // digit does not vary with the agreement and can be computed without one.
    const std::string nn =
        t.Carteira() == "001" ? CnabBrancos(digitos, kTamanhoNossoNumero) : CnabZeros(digitos, kTamanhoNossoNumero);
    const int r = std::stoi(Modulo11BB(nn, 9));
    // For the remainders 0 and 1, 11 - r would be 11 and 10, two characters in a one-character
    // digit, hence their own cases. A remainder of 4 gives "7".
    return r == 0 ? "0" : r == 1 ? "X" : std::to_string(11 - r);
}

std::string TZOVaBancoAmazonia::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    const std::string f = FormataNossoNumero(t);
    // The digit is shown, after a point, only with an agreement of exactly four characters and a
    // wallet other than 001; otherwise the formatted number stands alone.
    return Cedente().Convenio.size() == 4 && t.Carteira() != "001" ? f + "." + CalcularDigitoVerificador(t) : f;
}

std::string TZOVaBancoAmazonia::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // The account passes through a number, which drops its zeros on the left: "0012345" is shown
    // as "12345".
    return c.Agencia() + "-" + c.AgenciaDigito + " / " + std::to_string(CnabNumero(c.Conta())) + "-" + c.ContaDigito;
}

std::string TZOVaBancoAmazonia::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    // Goes past the direct parent on purpose of the qualified name: the general TZOVaBancoClass
    // form is used, not the Banco do Brasil one.
    return TZOVaBancoClass::MontarCampoCarteira(t);
}

std::string TZOVaBancoAmazonia::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string nn = OnlyNumber(t.NossoNumero());
    std::string livre;
    // Both branches must add up to the 25 positions of the barcode's free field. Wallet 001:
    // agency 3, digit 1, last seven digits of the number, due date 6 and eight zeros. The others:
    // agency 3, digit 1, agreement 4, number 16 and a closing "8".
    if (t.Carteira() == "001")
        livre = CnabIdentificador("Agência", c.Agencia(), 3) +
                CnabIdentificador("Dígito da Agência", c.AgenciaDigito, 1) + CnabZeros(CnabDireita(nn, 7), 7) +
                FormatDateTime("ddmmyy", t.Vencimento()) + "00000000";
    else
        livre = CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 3) +
                CnabIdentificador("Dígito da Agência", OnlyNumber(c.AgenciaDigito), 1) +
                CnabIdentificador("Convênio", OnlyNumber(c.Convenio), 4) +
                CnabIdentificador("Nosso Número", nn, kTamanhoNossoNumero) + "8";
    return MontarCodigoBarrasComCampoLivre(t, livre);
}

std::string TZOVaBancoAmazonia::CalcularNomeArquivoRemessa() const
{
    const DOZErUrozor &b = Boleto();
    const std::filesystem::path dir(b.DirArqRemessa);
    // A name set by the caller is used as it is, even when that file already exists; only
    // generated names are checked for being free.
    if (!b.NomeArqRemessa.empty())
        return (dir / b.NomeArqRemessa).string();
    const std::string raiz = "VAN_AMZ" + FormatDateTime("yyyymmdd", Hoje()) + CnabZeros(Cedente().CodigoCedente, 10) +
                             (b.LayoutRemessa == c400 ? "_CNAB400REM" : "_CNAB240REM");
    // The extension is the first free one from 001 to 999, so a number whose file was removed is
    // used again. Nothing is created here: two calls without writing the file in between return
    // the same name.
    for (int n = 1; n <= 999; ++n)
    {
        const std::filesystem::path p = dir / (raiz + "." + CnabZeros(n, 3));
        if (!std::filesystem::exists(p))
            return p.string();
    }
    throw EZOVaBoletoException("Número máximo de 999 arquivos de remessa do dia alcançado em " + b.DirArqRemessa);
}

// ----- code tables: the Banco do Brasil ones without negative listing and with its own 03 and 09 ------------------

TZOVaTipoOcorrencia TZOVaBancoAmazonia::CodOcorrenciaToTipo(int codigo) const
{
    // The layout matters only for code 9. The codes tested here must come before the call to the
    // Banco do Brasil table, which would otherwise decide them.
    const bool e240 = Boleto().LayoutRemessa == c240;
    if (codigo == 85 || codigo == 86)
        return toRetornoOutrasOcorrencias;
    if (codigo == 3)
        return toRetornoRegistroRecusado;
    if (codigo == 9)
        return e240 ? toRetornoBaixaAutomatica : toRetornoOutrasOcorrencias;
    return TZOVaBancoBrasil::CodOcorrenciaToTipo(codigo);
}

std::string TZOVaBancoAmazonia::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    if (Um(t, {toRetornoInclusaoNegativacao, toRetornoExclusaoNegativacao, toRetornoComandoRecusado}))
        return "02";
    if (t == toRetornoRegistroRecusado)
        return "03";
    // Mirrors CodOcorrenciaToTipo: 09 stands for the automatic write-off only in CNAB 240. In CNAB
    // 400, where a 9 is read as another occurrence, this type goes out as "02".
    if (t == toRetornoBaixaAutomatica)
        return Boleto().LayoutRemessa == c240 ? "09" : "02";
    return TZOVaBancoBrasil::TipoOCorrenciaToCod(t);
}

std::string TZOVaBancoAmazonia::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // The code is taken from this class first, so that a type which the parent's table turns into
    // 85 or 86 gets an empty description, in line with those codes being read as other
    // occurrences.
    const std::string codigo = TipoOCorrenciaToCod(t);
    if (codigo == "85" || codigo == "86")
        return {};
    return TZOVaBancoBrasil::TipoOcorrenciaToDescricao(t); // looks the code up through this class
}

std::string TZOVaBancoAmazonia::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // Stays null for an occurrence type that has no list of reasons below.
    const char *texto = nullptr;
    if (Um(t, {toRetornoBaixado, toRetornoBaixaSolicitada, toRetornoDebitoEmConta}))
    {
        // Reason 15 has its own text in CNAB 400 and must be caught before the shared list is
        // consulted; in CNAB 240 it goes through that list like the rest.
        if (motivo == 15 && Boleto().LayoutRemessa == c400)
            return "15-Protestado";
        texto = TextoMotivo(TListaMotivos::Baixa, motivo);
    }
    else if (t == toRetornoComandoRecusado)
        texto = TextoMotivo(TListaMotivos::ComandoRecusado, motivo);
    else if (t == toRetornoDebitoTarifas)
        texto = TextoMotivo(TListaMotivos::Tarifas, motivo);
    else if (Um(t, {toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio,
                    toRetornoLiquidadoPorConta, toRetornoLiquidadoSemRegistro, toRetornoTituloPagoEmCheque}))
        texto = TextoMotivo(TListaMotivos::Liquidacao400, motivo);
    else if (t == toRetornoRegistroConfirmado)
        texto = TextoMotivo(TListaMotivos::CanalEntrada, motivo);
    else if (t == toRetornoTipoCobrancaAlterado)
        texto = TextoMotivo(TListaMotivos::TipoCobranca400, motivo);
    // A null pointer must not reach the std::string constructor, so a reason without text becomes
    // an empty string.
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoAmazonia::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Uses the general table of TZOVaBancoClass and skips the Banco do Brasil override.
    return TZOVaBancoClass::CodOcorrenciaToTipoRemessa(codigo);
}

// ----- CNAB 400: not a layout of this bank ---------------------------------------------------------------------

void TZOVaBancoAmazonia::GerarRegistroHeader400(int, TStringList &)
{
    SemCnab400();
}

void TZOVaBancoAmazonia::GerarRegistroTransacao400(TZOVaTitulo &, TStringList &)
{
    SemCnab400();
}

void TZOVaBancoAmazonia::GerarRegistroTrailler400(TStringList &)
{
    SemCnab400();
}

// ----- CNAB 240 remittance -------------------------------------------------------------------------------------

std::string TZOVaBancoAmazonia::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TDateTime agora = Hoje();
    // The digit has one column: an empty one becomes "0" and a longer one is cut to its first
    // character, otherwise every later column would shift.
    const std::string agDig = c.AgenciaDigito.empty() ? "0" : CnabCopy(c.AgenciaDigito, 1, 1);
    const std::string ctDig = c.ContaDigito.empty() ? "0" : CnabCopy(c.ContaDigito, 1, 1);
    // Block common to the file header and the batch header. Only the width of the CNPJ or CPF
    // differs, 14 in the first and 15 in the second, which moves the columns after it by one.
    // LerRetorno240 reads the same block from the file header at columns 18 to 102.
    const auto identificacao = [&](TZOVaRegistroCNAB &r, size_t larguraInscricao) {
        r.Texto(c.TipoInscricao == pFisica ? "1" : "2")
            .Zeros(OnlyNumber(c.CNPJCPF()), larguraInscricao)
            .Brancos(OnlyNumber(c.Convenio), 20)
            .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
            .Texto(agDig)
            .Identificador("Conta", c.Conta(), 12)
            .Texto(ctDig)
            .Espacos(1)
            .Brancos(CnabRemoverAcentos(c.Nome), 30);
    };
    TZOVaRegistroCNAB arq(240);
    arq.Texto("003").Texto("0000").Texto("0").Espacos(9);
    identificacao(arq, 14);
    arq.Brancos("BANCO DA AMAZONIA", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Texto("090")
        .Texto("00000")
        .Espacos(20)
        .Brancos(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20)
        .Espacos(29);
    TZOVaRegistroCNAB lote(240);
    lote.Texto("003").Texto("0001").Texto("1").Texto("R").Texto("01").Espacos(2).Texto("047").Espacos(1);
    identificacao(lote, 15);
    lote.Espacos(80).Zeros(numeroRemessa, 8).Data(agora, "ddmmyyyy").Texto("00000000").Espacos(33);
    // Both headers travel in one string and so take one entry of the remittance list; the counts
    // in GerarRegistroTrailler240 rely on this.
    std::string texto = CnabJuntar(arq, lote);
    CnabMaiusculas(texto);
    return texto;
}

std::string TZOVaBancoAmazonia::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Each title takes three sequence numbers, one for each of the segments P, Q and R: index 2
    // gives 7, 8 and 9. The numbering breaks if a segment is added or left out without changing
    // this factor.
    const int base = IndiceTitulo(t) * 3;
    // As a number, wallet "001" becomes 1. Segment P carries only the first digit of the result,
    // so wallet 17 is written "1" and wallet 31 "3".
    const int64_t carteira = CnabNumero(t.Carteira());
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo); // the Banco do Brasil codes

    // The nosso número field: none for the bank-issued titles of the registered wallets without a number of
    // their own; else the number and its digit (none with maximum 20 or a 7-digit agreement), without leading
    // zeros.
    std::string nossoNumero;
    const int64_t nn = CnabNumero(t.NossoNumero());
    const bool carteiraBanco =
        carteira == 11 || carteira == 12 || carteira == 15 || carteira == 17 || carteira == 31 || carteira == 51;
    // A number of zero or above 2147483647 counts here as none of the title's own, and the field
    // goes out as twenty zeros. The blank after them is cut off when segment P takes the first 20
    // characters.
    if (carteiraBanco && c.ResponEmissao != tbCliEmite && (nn == 0 || nn > INT32_MAX))
        nossoNumero = std::string(20, '0') + " ";
    else
    {
        const bool semDigito =
            CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "") == 20 || Trim(c.Convenio).size() == 7;
        // With a four-character agreement, 123 is first formatted as 0000000000000123, stripped to
        // 123, then followed by its digit and padded with blanks to 20.
        std::string numero = SemZerosEsquerda(Trim(FormataNossoNumero(t)));
        // An all-zero number is stripped to nothing; the "0" keeps a number in front of the digit.
        if (numero.empty())
            numero = "0";
        nossoNumero = CnabBrancos(numero + (semDigito ? "" : CalcularDigitoVerificador(t)), 20);
    }
    // The species code goes in the record; the title keeps its own text.
    static constexpr std::pair<const char *, const char *> kEspecies[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"},
                                                                          {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    // "DM" becomes "02". A text that is not in the table, such as a code already given in figures,
    // is kept as it is.
    std::string especie = t.EspecieDoc;
    for (const auto &[sigla, codigo] : kEspecies)
        if (t.EspecieDoc == sigla)
            especie = codigo;
    // Indexed directly by the value of ResponEmissao, without a range check: the entries must
    // follow the order of that enumeration, and a new value there needs an entry here.
    static constexpr const char *kEmissao[] = {"22", "11", "41", "52", "22"};
    // The date needs both an amount and a date. The interest code in segment P looks at the amount
    // only, so interest without a date goes out as code 1 with a zero date.
    const std::string dataMora =
        t.ValorMoraJuros > 0 && t.DataMoraJuros.value() > 0 ? FormatDateTime("ddmmyyyy", t.DataMoraJuros) : "00000000";
    // No discount gives 0, a discount with a date 1, and a discount without a date 3, in which
    // case the date field below is filled with zeros.
    const std::string codDesconto = t.ValorDesconto <= 0 ? "0" : t.DataDesconto.value() <= 0 ? "3" : "1";
    const std::string dataDesconto =
        t.ValorDesconto > 0 && t.DataDesconto.value() > 0 ? FormatDateTime("ddmmyyyy", t.DataDesconto) : "00000000";
    // These defaults hold when there is no protest date or when it is not after the due date.
    std::string codProtesto = "3", diasProtesto = "00";
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        // Up to five days use code 2 and longer terms code 1: 5 days give "2" and "05", 6 days "1"
        // and "06". From 100 days on the term no longer fits its two columns, and the exception
        // comes before any record is built.
        const double dias = t.DataProtesto().value() - t.Vencimento().value();
        if (dias >= 100)
            throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(int64_t(dias)) +
                                       " dias não cabe nas duas posições do Banco da Amazônia");
        codProtesto = dias > 5 ? "1" : "2";
        diasProtesto = CnabZeros(int64_t(dias), 2);
    }
    // Writes the 17 columns that open each segment; the segments themselves fill the remaining
    // 223.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Texto("003").Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };
    const std::string agDig = c.AgenciaDigito.empty() ? "0" : CnabCopy(c.AgenciaDigito, 1, 1);

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    // The calls follow the order of the columns, and their widths must add up to 223. A document
    // type of 0 is written as 1, and negative or zero interest and discount amounts are written as
    // zero.
    p.Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Texto(agDig)
        .Identificador("Conta", c.Conta(), 12)
        .Texto(c.ContaDigito.empty() ? "0" : CnabCopy(c.ContaDigito, 1, 1))
        .Espacos(1)
        .Texto(nossoNumero.substr(0, 20))
        .Zeros(CnabCopy(std::to_string(carteira), 1, 1), 1)
        .Texto("1")
        .Zeros(c.TipoDocumento == 0 ? 1 : int64_t(c.TipoDocumento), 1)
        .Texto(kEmissao[size_t(c.ResponEmissao)])
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Texto(agDig)
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(t.ValorMoraJuros > 0 ? "1" : "3")
        .Texto(dataMora)
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto(codDesconto)
        .Texto(dataDesconto)
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero, 25)
        .Texto(codProtesto)
        .Texto(diasProtesto)
        .Texto("0")
        .Texto("000")
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    // Segment Q: texts right-aligned, as the bank's manual shows them.
    TZOVaRegistroCNAB q(240);
    // A payer of any kind other than a company is written with inscription type 1.
    inicio(q, 2, "Q");
    q.Texto(s.Pessoa == pJuridica ? "2" : "1")
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .BrancosEsq(CnabRemoverAcentos(s.NomeSacado), 40)
        .BrancosEsq(CnabRemoverAcentos(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40)
        .BrancosEsq(CnabRemoverAcentos(s.Bairro), 15)
        .BrancosEsq(s.CEP, 8)
        .BrancosEsq(CnabRemoverAcentos(s.Cidade), 15)
        .BrancosEsq(CnabRemoverAcentos(s.UF), 2)
        .Texto("0")
        .Repete('0', 15)
        .Espacos(40)
        .Texto("000")
        .Espacos(28);

    // A fixed fine is an amount (code 1), never a rate.
    const bool multa = t.PercentualMulta > 0;
    TZOVaRegistroCNAB r(240);
    // Written even without a fine, with code 0 and an empty date and amount, because the sequence
    // numbers and the trailer totals count three records for each title.
    inicio(r, 3, "R");
    // PercentualMulta holds the figure in both cases; MultaValorFixo only decides whether it is
    // announced as an amount or as a rate.
    r.Repete('0', 48)
        .Texto(!multa             ? "0"
               : t.MultaValorFixo ? "1"
                                  : "2")
        .Data(multa ? t.DataMulta : TDateTime(), "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(110)
        .Repete('0', 8)
        .Repete('0', 24)
        .Espacos(9);
    // The three segments form one string, hence one list entry for each title.
    std::string texto = CnabJuntar(p, q, r);
    CnabMaiusculas(texto);
    return texto;
}

std::string TZOVaBancoAmazonia::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Counts entries, not lines: one for the pair of headers and one for each title. With two
    // titles there are 3 entries; the batch has 3 * 3 - 1 = 8 records (header, six segments,
    // trailer) and the file 3 * 3 + 1 = 10. The list must not yet hold the trailers or anything
    // else.
    const int c = int(aRemessa.Count());
    TZOVaRegistroCNAB l(240);
    TrailerLote240(l, c * 3 - 1);
    TZOVaRegistroCNAB a(240);
    // With the 16 set by the constructor the last argument is six blanks.
    TrailerArquivo240(a, c * 3 + 1, fpTamanhoMaximoNossoNum == 20 ? "000003" : "      ");
    return CnabJuntar(l, a);
}

// ----- returns: the Banco do Brasil readers ---------------------------------------------------------------------

void TZOVaBancoAmazonia::LerRetorno400(const TStringList &aRetorno)
{
    // An empty file passes -1 as the bank number, so the first line is not accessed when there is
    // none.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    // The agreement stays the issuer's: it chooses the reader and is never taken from the file.
    TLeitura400 leitura;
    leitura.TamanhoAposLeitura = kTamanhoNossoNumero;
    leitura.MotivoNegativacao = false;
    leitura.NossoNumeroOnzeDigitos = true;
    // Seven or more characters in the trimmed agreement switch the reader's second argument on, so
    // the issuer's agreement must be set before reading.
    LerRetorno400Convenio(aRetorno, Trim(Cedente().Convenio).size() >= 7, leitura);
}

// The wallet and number arguments are ignored; columns 38 to 57 of the line decide alone. Blanks
// go first, since a blank on the left would stop the removal of zeros. A field of zeros gives an
// empty number.
std::string TZOVaBancoAmazonia::NossoNumeroSemFormatacaoLerRetorno(std::string_view, std::string_view,
                                                                   std::string_view linha) const
{
    // Twenty positions, the number left-aligned: its zeros on the left are not digits of the number.
    return SemZerosEsquerda(Trim(CnabCopy(linha, 38, 20)));
}

void TZOVaBancoAmazonia::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    // The check against the configured beneficiary comes before any assignment, so a file of
    // another beneficiary leaves the stored data as it was.
    const std::string cnpjcpf = OnlyNumber(CnabCopy(h, 19, 14));
    // A CPF comes zero-filled to 14 digits: the numbers are compared, not their widths.
    if (!b.LeCedenteRetorno && SemZerosEsquerda(cnpjcpf) != SemZerosEsquerda(OnlyNumber(ced.CNPJCPF())))
        throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
    // Here the file replaces the beneficiary's data, agreement included, unlike in LerRetorno400.
    // Later calls that derive widths from the agreement then work with the value from the file.
    if (b.LeCedenteRetorno)
    {
        const bool pessoaFisica = CnabCopy(h, 18, 1) == "1";
        ced.TipoInscricao = pessoaFisica ? pFisica : pJuridica;
        ced.Nome = CnabLerTexto(h, 73, 30);
        // A CPF has 11 digits in a field of 14, so the copy starts at the fourth and leaves out
        // the three filling zeros.
        ced.setCNPJCPF(pessoaFisica ? CnabCopy(cnpjcpf, 4, 11) : cnpjcpf);
        ced.Convenio = Trim(SemZerosEsquerda(CnabCopy(h, 33, 20)));
        ced.setAgencia(CnabLerTexto(h, 53, 5));
        ced.AgenciaDigito = CnabLerTexto(h, 58, 1);
        ced.setConta(CnabLerTexto(h, 59, 12));
        ced.ContaDigito = CnabLerTexto(h, 71, 1);
    }
    // The titles are read last, when the beneficiary has been checked or replaced.
    LerTitulos240(aRetorno, kTamanhoNossoNumero);
}
