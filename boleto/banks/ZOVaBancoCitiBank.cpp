// ZOVaBancoCitiBank.cpp - Citibank (745), "Cobrança Citibank" CNAB 240 remittance layout.
#include "boleto/banks/ZOVaBancoCitiBank.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaModulo11.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Movement codes of segments P and Q (016-017); registration is "01".
constexpr TZOVaCodigoTipo kMovimento[] = {
    {1, toRemessaRegistrar},         {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaConcederDesconto}, {9, toRemessaProtestar},
    {11, toRemessaSustarProtesto},
};

// The Cosmos account: ten digits, the last its check digit. Typed as the account and its digit apart
// ("030508044" and "6") or whole in the account ("0305080446", no digit), it reads "0305080446" either way.
std::string ContaCosmos(const TZOVaCedente &c)
{
    // OnlyNumber strips punctuation from both parts before they are joined, so the digit always
    // ends up last.
    std::string conta = OnlyNumber(c.Conta()) + OnlyNumber(c.ContaDigito);
    // Leading zeros go before the length is measured, so an account typed with extra zeros, such
    // as "000305080446", still fits. When there are no digits or only zeros, find_first_not_of
    // returns npos; std::min turns that into the whole length and the string becomes empty.
    conta.erase(0, std::min(conta.find_first_not_of('0'), conta.size()));
    if (conta.size() > 10)
        throw EZOVaBoletoException("Conta \"" + c.Conta() + "\" com o dígito \"" + c.ContaDigito +
                                   "\" não cabe nas 10 posições da conta Cosmos do Citibank");
    // The result has exactly ten digits, ten zeros for an empty account. MontarCodigoBarras relies
    // on that width when it cuts off the first digit.
    return std::string(10 - conta.size(), '0') + conta;
}

// Anything other than a natural or legal person yields "9". Segment Q uses this for the payer and
// for the guarantor.
const char *TipoPessoa(TZOVaPessoa p)
{
    return p == pFisica ? "1" : p == pJuridica ? "2" : "9";
}

} // namespace

TZOVaBancoCitiBank::TZOVaBancoCitiBank(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 745;
    fpDigito = 5;
    fpNome = "CITIBANK";
    // NossoNumero uses the same width of 11, and the 25-position free field of the barcode depends
    // on it; change them together.
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 3;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoCitiBank::NossoNumero(const TZOVaTitulo &t) const
{
    return CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 11);
}

// The digit is taken over the result of NossoNumero, not over the text as typed, so the barcode,
// segment P and the printed number carry the same digit for a title.
std::string TZOVaBancoCitiBank::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    return ZOVaDigitoModulo11(fpModulo, NossoNumero(t));
}

// The number is shown as the title holds it; only the digit comes from the 11-position form.
std::string TZOVaBancoCitiBank::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoCitiBank::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // A digit that is empty or only blanks drops its hyphen as well, so no dangling "-" is
    // printed; the same goes for the account digit below.
    const std::string agDig = Trim(c.AgenciaDigito).empty() ? "" : "-" + c.AgenciaDigito;
    const std::string ctDig = Trim(c.ContaDigito).empty() ? "" : "-" + c.ContaDigito;
    return CnabDireita(c.Agencia(), 5) + agDig + "/" + c.Conta() + ctDig;
}

// The parts add up to the 25 positions of the free field: 1 for the "3", 3 for the wallet, 9 for
// the account, 11 for the nosso número and 1 for its digit. Account "0305080446" enters as
// "305080446".
std::string TZOVaBancoCitiBank::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // The free field takes positions 2 to 10 of the Cosmos account, its check digit the last of them.
    return MontarCodigoBarrasComCampoLivre(t, "3" + CnabIdentificador("Carteira", Trim(t.Carteira()), 3) +
                                                  ContaCosmos(Cedente()).substr(1) + NossoNumero(t) +
                                                  CalcularDigitoVerificador(t));
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoCitiBank::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    // Read once, so that both headers carry the same date.
    const TDateTime agora = Hoje();
    // Block common to the file header and the batch header. Only the width of the registration
    // number differs, 14 against 15, so the block ends at position 102 in the first and 103 in the
    // second, and the fillers after it differ to close each record at 240.
    const auto identificacao = [&](TZOVaRegistroCNAB &r, size_t larguraInscricao) {
        r.Texto(DefineTipoInscricao())
            .Zeros(OnlyNumber(c.CNPJCPF()), larguraInscricao)
            .Brancos(c.CodigoCedente, 20)
            .Texto("00000")
            .Espacos(1)
            .Zeros(ContaCosmos(c), 12) // the account and its digit, zero-filled
            .Espacos(2)
            .Brancos(c.Nome, 30);
    };
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3).Texto("0000").Texto("0").Espacos(9);
    identificacao(arq, 14);
    arq.Brancos(fpNome, 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Texto("040")
        .Texto("01600")
        .Espacos(69);
    // The file has a single batch: segments P and Q repeat the "0001" written here.
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3).Texto("0001").Texto("1").Texto("R").Texto("01").Espacos(2).Texto("030").Espacos(1);
    identificacao(lote, 15);
    lote.Espacos(80).Texto("00000000").Data(agora, "ddmmyyyy").Texto("00000000").Espacos(33);
    return CnabJuntar(arq, lote);
}

std::string TZOVaBancoCitiBank::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // All the refusals come before the counters change at the end, so a title that raises leaves
    // no gap in the record numbering.
    const auto codigo = ZOVaProcurarCodigo(kMovimento, t.OcorrenciaOriginal.Tipo);
    if (!codigo)
        throw EZOVaBoletoException("O CNAB240 do Citibank não tem código de movimento para a ocorrência da remessa");
    if (t.Vencimento().value() <= 0)
        throw EZOVaBoletoException("Título sem data de vencimento");
    if (t.DataDocumento.value() <= 0)
        throw EZOVaBoletoException("Título sem data do documento");
    // Segments P and Q have no fine field, and the layout no segment R: a title with a fine is refused rather than
    // sent without it.
    if (t.PercentualMulta > 0)
        ZOVaRecusarSemCampo("CNAB240 do Citibank", "multa");
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    const std::string movimento = CnabZeros(*codigo, 2);
    // Records numbered one after the other in the batch (FEBRABAN G038), two per title.
    const int base = fpQtdRegsLote;
    // First 17 positions of both segments. With fpQtdRegsLote at 4, P is numbered 00005 and Q
    // 00006.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Zeros(fpNumero, 3).Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };
    // A protest date on or before the due date counts as no protest: segment P then gets code "3"
    // and "00" days.
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    // Each date is cut to its whole day before subtracting, so a time of day cannot alter the
    // count. Due on the 10th with protest on the 15th gives "1" and "05".
    const int64_t diasProtesto =
        protesto ? int64_t(t.DataProtesto().value()) - int64_t(t.Vencimento().value()) : int64_t(0);
    // The day count has two positions in segment P, so 100 days or more cannot be written.
    if (diasProtesto > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(diasProtesto) +
                                   " dias não cabe nas duas posições do Citibank");
    const std::string especie = Trim(t.EspecieDoc);
    // Either spelling, in upper or lower case, becomes species "03" in segment P; any other
    // species goes as "99".
    const bool duplicata = SameText(especie, "DM") || SameText(especie, "DMI");
    const bool desconto = t.ValorDesconto != 0;
    // Only the first character reaches segment P, and a blank takes its place when this is empty;
    // the field must stay one position wide or all that follows shifts.
    const std::string modalidade = Trim(c.Modalidade);

    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    p.Texto("00000")
        .Espacos(1)
        .Zeros(ContaCosmos(c), 12) // the account and its digit, zero-filled
        .Espacos(2)
        .Texto(NossoNumero(t) + CalcularDigitoVerificador(t))
        .Espacos(8)
        .Texto(modalidade.empty() ? " " : modalidade.substr(0, 1))
        .Texto("1")
        .Espacos(1)
        .Texto(c.ResponEmissao == tbCliEmite ? "2" : "1")
        .Espacos(1)
        .Brancos(t.NumeroDocumento, 10)
        .Espacos(5)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000")
        .Espacos(1)
        .Texto(duplicata ? "03" : "99")
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto("1")
        .Texto("00000000")
        .Valor(t.ValorMoraJuros, 15)
        .Texto("1")
        // The discount's own date; the due date only for a discount without one.
        .Data(!desconto                    ? TDateTime()
              : t.DataDesconto.value() > 0 ? t.DataDesconto
                                           : t.Vencimento(),
              "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.NumeroDocumento, 25)
        .Texto(protesto ? "1" : "3")
        .Zeros(diasProtesto, 2)
        .Texto(t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento() ? "1" : "2")
        .Espacos(3)
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    // The comma is written only with a house number: "Rua A, 12", or just "Rua A" without one.
    const std::string endereco = Trim(s.Logradouro + (Trim(s.Numero).empty() ? "" : ", " + s.Numero));
    const std::string cep = CnabZeros(OnlyNumber(s.CEP), 8);
    // The guarantor's type depends on the document number, not on the name: without a CNPJ or CPF
    // it is "0", even if a name is filled in.
    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    q.Texto(TipoPessoa(s.Pessoa))
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos(endereco, 40)
        .Brancos(s.Bairro, 15)
        .Texto(cep.substr(0, 8))
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Texto(Trim(a.CNPJCPF).empty() ? "0" : TipoPessoa(a.Pessoa))
        .Zeros(OnlyNumber(a.CNPJCPF), 15)
        .Brancos(a.NomeAvalista, 40)
        .Texto("000000000")
        .Espacos(22);

    // Updated only once both segments are built. The step of 2 matches the P and Q just numbered
    // from base, so the next title continues the sequence; the title count rises by one.
    fpQtdRegsLote += 2;
    fpQtdRegsCobranca += 1;
    fpVlrRegsCobranca += t.ValorDocumento().toDouble();
    return CnabJuntar(p, q);
}

// No CNAB 400 layout of its own: the file is refused at its header, before any title.
void TZOVaBancoCitiBank::GerarRegistroHeader400(int, TStringList &)
{
    throw EZOVaBoletoException("O Citibank não tem layout de remessa CNAB400: use o CNAB240");
}

void TZOVaBancoCitiBank::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // A direct call ends in the same exception as the header, which ignores both arguments; no
    // record is added to aRemessa.
    GerarRegistroHeader400(IndiceTitulo(t), aRemessa);
}
