// ZOVaBancoBrasil.cpp - Banco do Brasil (001): nosso número, barcode and the CNAB 240 records and reader
// ("Layout de Arquivo Retorno/Remessa CNAB 240 - Cobrança", Banco do Brasil, convênios de 4, 6 e 7 posições).
#include "boleto/banks/ZOVaBancoBrasil.h"

#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Compares exactly, with no trimming and no case folding, so "18 " does not match "18".
// CalcularTamMaximoNossoNumero therefore trims its wallet before asking.
bool Em(std::string_view v, std::initializer_list<std::string_view> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// An empty or all-zero text comes back empty, not as "0": "00042" gives "42" and "0000" gives "".
// FormataNossoNumero relies on this when it checks whether anything significant stands in front of
// the sequence.
std::string SemZerosEsquerda(std::string_view s)
{
    const size_t p = s.find_first_not_of('0');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

// Species codes of the CNAB 240 segment P; other values are written as they are.
std::string Especie240(std::string_view especie)
{
    // The abbreviation must match exactly. "DM" gives "02", while a value that is already a code,
    // such as "02", matches no row and is returned unchanged. The CNAB 400 record has its own list
    // with other numbers ("DM" is "01" there), so the two cannot share a table.
    static constexpr std::pair<const char *, const char *> kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"}};
    for (const auto &[sigla, codigo] : kEspecies)
        if (especie == sigla)
            return codigo;
    return std::string(especie);
}

} // namespace

// Movement codes of the CNAB 240 segments (G015 of the bank's manual); every other kind registers.
std::string TZOVaBancoBrasil::CodigoMovimento240(TZOVaTipoOcorrencia t)
{
    // These codes hold for the 240 layout alone. Dispensing interest is "31" here but "11" in
    // GerarRegistroTransacao400, and cancelling a discount is "08" here but "32" there.
    switch (t)
    {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaConcederDesconto: return "07";
    case toRemessaCancelarDesconto: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "10";
    case toRemessaAlterarNomeEnderecoSacado: return "12";
    case toRemessaDispensarJuros: return "31";
    default: return "01";
    }
}

TZOVaBancoBrasil::TZOVaBancoBrasil(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 1;
    fpDigito = 9;
    fpNome = "Banco do Brasil";
    // There is no fixed length to put here: it depends on agreement and wallet, and
    // CalcularTamMaximoNossoNumero works it out. The return readers set this field themselves
    // while they read.
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = "123";
}

void TZOVaBancoBrasil::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    // Both belong to a single remittance. The count of S segments feeds the trailer totals, and
    // the empty cursor (index -1, base 0) makes the first title start its numbering from zero
    // instead of from where the last file stopped.
    fQtMsg = 0;
    fSegmentos = {};
}

// ----- nosso número --------------------------------------------------------------------------------------------

int TZOVaBancoBrasil::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                                   std::string_view) const
{
    // The agreement comes from the issuer; the one passed as third argument is ignored. Every
    // caller thus gets the check of the agreement's form along with the length, and an issuer
    // without a valid agreement raises here.
    const std::string &convenio = Cedente().Convenio;
    if (Trim(convenio).empty())
        throw EZOVaBoletoException("Banco do Brasil requer que o Convênio do Cedente seja informado.");
    // The bank numbers its agreements with 4, 6 or 7 digits and composes nosso número, barcode and files for
    // those three only; any other agreement would give a barcode or record of the wrong width.
    const size_t n = convenio.size();
    if (!StrIsNumber(convenio) || (n != 4 && n != 6 && n != 7))
        throw EZOVaBoletoException("Convênio \"" + convenio +
                                   "\" do Cedente não tem 4, 6 ou 7 dígitos, as formas que o Banco do Brasil define");
    const std::string w = Trim(carteira);
    if (w.empty())
        throw EZOVaBoletoException("Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
    // More than ten digits is the sign of the 17-digit free number, so the length of the number
    // given takes part in the choice. With an empty number, as the CNAB 400 reader passes, 17 is
    // never the answer.
    const size_t L = Trim(nossoNumero).size();
    if (L > 10 && n == 6 && Em(w, {"16", "18"}))
        return 17;
    if (L > 10 && n == 7 && w == "18")
        return 17;
    // From here on the result is the room for the title's own number: 7 digits after an agreement
    // of four, 5 after one of six in the listed wallets, 11 in its other wallets, and 10 after one
    // of seven.
    if (n == 4)
        return 7;
    if (n == 6 && Em(w, {"12", "15", "17", "18"}))
        return 5;
    if (n == 6)
        return 11;
    return 10;
}

std::string TZOVaBancoBrasil::FormataNossoNumero(const TZOVaTitulo &t) const
{
    // The result has 11 digits for agreements of four and six (4 + 7 and 6 + 5) and 17 for an
    // agreement of seven (7 + 10) or the free number. The barcode's free field is built on these
    // widths.
    const std::string &c = Cedente().Convenio;
    const std::string &nn = t.NossoNumero();
    const int tam = CalcularTamMaximoNossoNumero(t.Carteira(), nn, ""); // also refuses an agreement of no form
    // The free number fills all 17 positions by itself, so the agreement is not put in front;
    // MontarCodigoBarras adds it separately.
    if (Em(t.Carteira(), {"16", "18"}) && c.size() == 6 && tam == 17)
        return CnabZeros(nn, 17);
    if (c.size() == 4)
        return c + CnabIdentificador("Nosso Número", nn, 7);
    if (c.size() == 6)
    {
        // Agreement (6) + sequence (5). A number stored with the agreement already in front is used as it is;
        // otherwise its significant digits are the sequence, and more than five of them cannot be told apart
        // in the bank's 11 digits, so they are refused instead of being cut to a number another title has.
        const std::string c6 = CnabZeros(c, 6);
        // With agreement 123456, the number 12345600042 is taken as already composed and returned
        // unchanged. The number 0000042 loses its zeros, becomes sequence 42 and gives the same
        // 12345600042.
        if (nn.size() == 11 && nn.starts_with(c6))
            return nn;
        const std::string seq = SemZerosEsquerda(nn);
        if (seq.size() > 5)
            throw EZOVaBoletoException("Banco do Brasil: com convênio de 6 posições o Nosso Número tem até 5 "
                                       "dígitos além do convênio: " +
                                       nn);
        return c6 + CnabZeros(seq, 5);
    }
    // Agreement (7) + sequence (10). Digits in front of the sequence must be this agreement (the number was given
    // composed) or zeros; any other would be dropped and the title issued under another number.
    const std::string seq = CnabDireita(nn, 10);
    const std::string frente = SemZerosEsquerda(std::string_view(nn).substr(0, nn.size() - seq.size()));
    if (!frente.empty() && frente != SemZerosEsquerda(c))
        throw EZOVaBoletoException("Nosso Número " + nn + " não cabe nos 10 dígitos que seguem o convênio " + c);
    return c + CnabZeros(seq, 10);
}

bool TZOVaBancoBrasil::SemDigito(const TZOVaTitulo &t) const
{
    // The printed number and segment P both ask this, so they agree on whether the digit appears.
    // An agreement of four has a digit for any wallet; one of six has it unless the number is the
    // free one.
    const size_t n = Cedente().Convenio.size();
    return n == 7 || (n == 6 && CalcularTamMaximoNossoNumero(t.Carteira(), OnlyNumber(t.NossoNumero()), "") == 17);
}

std::string TZOVaBancoBrasil::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 11 with weights 9 down to 2 from the right; the remainder itself is the digit, 10 written "X".
    fpModulo.CalculoPadrao();
    // The weights are set after CalculoPadrao so that they are the ones Calcular uses. The
    // calculator is a shared member, so each call sets it up in full. For 12345600042 the weighted
    // sum is 147, and 147 mod 11 leaves 4, the digit.
    fpModulo.setMultiplicadorFinal(2);
    fpModulo.setMultiplicadorInicial(9);
    fpModulo.setDocumento(FormataNossoNumero(t));
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return r == 10 ? "X" : std::to_string(r);
}

std::string TZOVaBancoBrasil::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    const std::string f = FormataNossoNumero(t);
    // An agreement of six prints as 12345600042-4; an agreement of seven prints its 17 digits
    // without a hyphen.
    return SemDigito(t) ? f : f + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoBrasil::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // The account goes through a number, which drops its leading zeros: 00012345 is printed as
    // 12345. The agency is printed as it is stored.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(CnabNumero(c.Conta())) + "-" + c.ContaDigito;
}

std::string TZOVaBancoBrasil::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    const std::string &m = Cedente().Modalidade;
    return m.empty() ? t.Carteira() : t.Carteira() + "/" + m;
}

std::string TZOVaBancoBrasil::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &ced = Cedente();
    const std::string &c = ced.Convenio;
    const std::string f = FormataNossoNumero(t);
    const int tam = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    // Each form must come to the 25 digits of a boleto's free field: 6 + 17 + 2 for the free
    // number, 6 + 17 + 2 for an agreement of seven, and 11 + 4 + 8 + 2 for the rest. Changing one
    // width means making up for it in the same branch.
    std::string livre;
    if (c.size() == 6 && Em(t.Carteira(), {"18", "16"}) && tam == 17)
        livre = c + f + "21";
    else if (c.size() == 7)
        livre = "000000" + f + t.Carteira();
    else
        livre = f + CnabIdentificador("Agência", ced.Agencia(), 4) + CnabIdentificador("Conta", ced.Conta(), 8) +
                t.Carteira();
    return MontarCodigoBarrasComCampoLivre(t, livre);
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoBrasil::GerarRegistroHeader240(int numeroRemessa)
{
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    struct Versao
    {
        int arquivo, lote;
    };
    static constexpr Versao kVersoes[] = {{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43}, {87, 45}};
    // The first pair, file version 30 with batch version 20, stands when the configured file
    // version is not in the list. File and batch versions are chosen together, so the two headers
    // cannot carry a mixed pair.
    Versao v = kVersoes[0];
    for (const Versao &k : kVersoes)
        if (k.arquivo == fpLayoutVersaoArquivo)
            v = k;
    const DOZErUrozor &b = Boleto();
    // The headers have one wallet field for the whole file, and the first title fills it. Without
    // titles it is left blank.
    const std::string carteira = b.ListadeBoletos.Count() > 0 ? b.ListadeBoletos[0].Carteira() : std::string();
    const std::string agencia = CnabIdentificador("Agência", c.Agencia(), 5);
    // The digit fields hold one character: a longer digit is cut to its first and an empty one
    // becomes "0", so the columns after it do not move.
    const std::string agDig = PadLeft(CnabCopy(c.AgenciaDigito, 1, 1), 1, '0');
    const std::string conta = CnabIdentificador("Conta", c.Conta(), 12);
    const std::string ctDig = PadLeft(CnabCopy(c.ContaDigito, 1, 1), 1, '0');
    // Taken once, so that the file header and the batch header carry the same date.
    const TDateTime agora = Hoje();

    // Issuer identification, the same in both records but for the width of the CNPJ/CPF.
    const auto identificacao = [&](TZOVaRegistroCNAB &r, size_t larguraInscricao) {
        r.Texto(inscricao)
            .Zeros(OnlyNumber(c.CNPJCPF()), larguraInscricao)
            .Identificador("Convênio", c.Convenio, 9)
            .Texto("0014")
            .Brancos(carteira, 2)
            .Zeros(Trim(c.Modalidade), 3)
            .Espacos(2)
            .Texto(agencia)
            .Texto(agDig)
            .Texto(conta)
            .Texto(ctDig)
            .Espacos(1);
    };
    // The issuer block starts at column 18 and takes 55 columns with a 14-digit CNPJ/CPF, which
    // puts the name at column 73, where LerRetorno240 reads it. In the batch header the wider
    // number moves the name to column 74.
    TZOVaRegistroCNAB arq(240);
    arq.Texto("001").Texto("0000").Texto("0").Espacos(9);
    identificacao(arq, 14);
    arq.Brancos(UpperCase(TiraAcentos(c.Nome)), 30)
        .Brancos("BANCO DO BRASIL", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Zeros(v.arquivo, 3)
        .Texto("00000")
        .Espacos(20)
        .Repete('0', 20)
        .Espacos(11)
        .Texto(v.arquivo == 30 ? "CSP" : "   ")
        .Texto("000")
        .Espacos(12);
    TZOVaRegistroCNAB lote(240);
    lote.Texto("001").Texto("0001").Texto("1").Texto("R").Texto("01").Texto("00").Zeros(v.lote, 3).Espacos(1);
    identificacao(lote, 15);
    lote.Brancos(c.Nome, 30).Espacos(80).Zeros(numeroRemessa, 8).Data(agora, "ddmmyyyy").Texto("00000000").Espacos(33);
    // Both headers return as one text and so make one entry of the remittance list.
    // GerarRegistroTrailler240 counts on that.
    return CnabJuntar(arq, lote);
}

std::string TZOVaBancoBrasil::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const int carteira = int(CnabNumero(t.Carteira()));

    std::string nossoNumero;
    const int64_t nn = CnabNumero(t.NossoNumero());
    // In these wallets, when the client does not issue the boleto, a number that is zero or above
    // 2147483647 is written as twenty zeros. A smaller number is still composed, even if the bank
    // issues.
    if (Em(std::to_string(carteira), {"11", "12", "15", "17", "31", "51"}) && c.ResponEmissao != tbCliEmite &&
        (nn == 0 || nn > INT32_MAX))
        nossoNumero = std::string(20, '0');
    else
        nossoNumero = CnabBrancos(FormataNossoNumero(t) + (SemDigito(t) ? "" : CalcularDigitoVerificador(t)), 20);

    // Three segments per title, four with the e-mail segment S. The batch sequence counts the segments of
    // the titles before this one, so a mixed file has no gaps (FEBRABAN G038: consecutive within the batch).
    const auto segmentos = [](const TZOVaTitulo &x) { return x.CarteiraEnvio == tceBancoEmail ? 4 : 3; };
    const int k = segmentos(t);
    // With an e-mail title in the middle of three, the bases are 0, 3 and 7, so the third title's
    // segments are numbered 8, 9 and 10.
    const int i = IndiceTitulo(t);
    // Titles come one after the other: the base runs on from the previous one instead of counting again.
    if (i != fSegmentos.Indice + 1 || i == 0)
    {
        fSegmentos = {0, 0};
        for (int j = 0; j < i; ++j)
            fSegmentos.Base += segmentos(Boleto().ListadeBoletos[size_t(j)]);
    }
    else
        fSegmentos.Base += segmentos(Boleto().ListadeBoletos[size_t(i - 1)]);
    // Set after the test above, which still needs the index of the title written before.
    fSegmentos.Indice = i;
    const int base = fSegmentos.Base;
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);

    std::string emissao;
    // Sending by e-mail through the bank changes only the second digit, 11 to 13 and 41 to 43. The
    // other two issue modes ignore the way of sending.
    switch (c.ResponEmissao)
    {
    case tbCliEmite: emissao = "22"; break;
    case tbBancoEmite: emissao = t.CarteiraEnvio == tceBancoEmail ? "13" : "11"; break;
    case tbBancoReemite: emissao = t.CarteiraEnvio == tceBancoEmail ? "43" : "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    default: emissao = "22"; break;
    }

    std::string codCarteira;
    switch (t.CaracTitulo)
    {
    case tcVinculada: codCarteira = "2"; break;
    case tcCaucionada: codCarteira = "3"; break;
    case tcDescontada: codCarteira = "4"; break;
    case tcVendor: codCarteira = "5"; break;
    case tcDiretaEspecial: codCarteira = "7"; break;
    default: codCarteira = "1"; break;
    }
    // The empty branches keep the code found above; any pair they do not list becomes "7". Wallet
    // 17 with a discounted title stays "4", wallet 17 with a plain title turns from "1" into "7",
    // and wallets 31 and 51 keep whatever they have.
    if ((carteira == 11 || carteira == 12) && codCarteira == "1")
        ;
    else if (((carteira == 11 || carteira == 17) && (codCarteira == "2" || codCarteira == "3")) || carteira == 31)
        ;
    else if (((carteira == 11 || carteira == 17) && codCarteira == "4") || carteira == 51)
        ;
    else
        codCarteira = "7";

    // The title is not changed: an empty interest code is written as the code the amount implies.
    const std::string codigoMora = !t.CodigoMora().empty() ? t.CodigoMora() : (t.ValorMoraJuros > 0 ? "1" : "3");
    const std::string dataMora =
        t.ValorMoraJuros > 0 && t.DataMoraJuros.value() > 0 ? FormatDateTime("ddmmyyyy", t.DataMoraJuros) : "00000000";
    std::string codDesconto = "0";
    // The date decides first: a discount without one is "3" whatever its type. With a date, a
    // percentage is "2" and anything else "1".
    if (t.ValorDesconto > 0)
        codDesconto = t.DataDesconto.value() <= 0 ? "3" : (t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1");
    const std::string dataDesconto =
        t.ValorDesconto > 0 && t.DataDesconto.value() > 0 ? FormatDateTime("ddmmyyyy", t.DataDesconto) : "00000000";

    std::string codProtesto;
    // A negativação code set on the title wins over its kind of protest days; only the default
    // branch looks at TipoDiasProtesto.
    switch (t.CodigoNegativacao)
    {
    case cnProtestarCorrido: codProtesto = "1"; break;
    case cnProtestarUteis: codProtesto = "2"; break;
    case cnNegativar: codProtesto = "8"; break;
    default: codProtesto = t.TipoDiasProtesto() == diCorridos ? "1" : (t.TipoDiasProtesto() == diUteis ? "2" : "3");
    }
    const int dias = codProtesto == "8" ? t.DiasDeNegativacao() : (codProtesto == "3" ? 0 : t.DiasDeProtesto());
    // A protest code with no days is not written: business-day protest with 0 days goes out as "3"
    // and "00".
    const bool comProtesto = codProtesto != "3" && dias > 0;

    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    // The first 17 columns are alike in all segments of a title. Each segment passes its place in
    // the title (1 to 4), which is added to the base to give its number in the batch.
    const auto inicio = [&](TZOVaRegistroCNAB &r, int seq, const char *segmento) {
        r.Texto("001").Texto("0001").Texto("3").Zeros(base + seq, 5).Texto(segmento).Espacos(1).Texto(movimento);
    };

    // The nosso número lands in columns 38 to 57 and the portfolio code in 58, the same places
    // from which LerTitulos240 takes them in segment T.
    TZOVaRegistroCNAB p(240);
    inicio(p, 1, "P");
    p.Identificador("Agência", c.Agencia(), 5)
        .Texto(PadLeft(CnabCopy(c.AgenciaDigito, 1, 1), 1, '0'))
        .Identificador("Conta", c.Conta(), 12)
        .Texto(PadLeft(CnabCopy(c.ContaDigito, 1, 1), 1, '0'))
        .Espacos(1)
        .Texto(nossoNumero)
        .Texto(codCarteira)
        .Texto("1")
        .Zeros(c.TipoDocumento, 1)
        .Texto(emissao)
        .Brancos(t.NumeroDocumento, 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000 ")
        .Brancos(Especie240(t.EspecieDoc), 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .BrancosEsq(Trim(codigoMora), 1)
        .Texto(dataMora)
        .Valor(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : Currency(), 15)
        .Texto(codDesconto)
        .Texto(dataDesconto)
        .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(t.SeuNumero, 25)
        .Texto(comProtesto ? codProtesto : "3")
        .Zeros(comProtesto ? ZOVaDiasProtesto(dias, fpNome) : 0, 2)
        .Texto("0")
        .Texto("000")
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    const TZOVaSacadoAvalista &av = s.SacadoAvalista;
    TZOVaRegistroCNAB q(240);
    inicio(q, 2, "Q");
    ZOVaPagadorSegmentoQ(q, s)
        .Texto(av.Pessoa == pJuridica ? "2" : (av.CNPJCPF.empty() ? "0" : "1"))
        .Zeros(OnlyNumber(av.CNPJCPF), 15)
        .Brancos(av.NomeAvalista, 40)
        .Texto("000")
        .Espacos(28);

    // The fine is written in hundredths for both kinds: 2.00 becomes 200, read as a percentage
    // under code "2" and as an amount under "1". Without a fine the date and the value are zero.
    TZOVaRegistroCNAB r(240);
    inicio(r, 3, "R");
    r.Repete('0', 48)
        .Texto(t.PercentualMulta <= 0 ? "0" : (t.MultaValorFixo ? "1" : "2"))
        .Data(t.PercentualMulta > 0 ? t.DataMulta : TDateTime(), "ddmmyyyy")
        .Zeros(t.PercentualMulta > 0 ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Brancos(mensagem, 40)
        .Espacos(60)
        .Repete('0', 8)
        .Repete('0', 24)
        .Espacos(9);

    std::string texto = CnabJuntar(p, q, r);
    // The S segment is joined to the same text, so the title is still one entry in the remittance
    // list. The trailer counts three records per entry, and fQtMsg carries the fourth.
    if (k == 4)
    {
        TZOVaRegistroCNAB seg(240);
        inicio(seg, 4, "S");
        seg.Texto("8").Texto("00").Brancos(s.Email, 140).Texto("00").Espacos(78);
        texto += "\r\n" + seg.Fim();
        ++fQtMsg;
    }
    return texto;
}

std::string TZOVaBancoBrasil::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The headers make one entry and each title another. Two titles, one with an S segment, give 3
    // entries: the batch has 3 * 3 + 1 - 1 = 9 records (7 segments, its header and its trailer)
    // and the file 11.
    const int c = int(aRemessa.Count());
    const int lote = c * 3 + fQtMsg - 1;
    const int arquivo = c * 3 + fQtMsg + 1;
    fQtMsg = 0;
    TZOVaRegistroCNAB l(240);
    TrailerLote240(l, lote);
    TZOVaRegistroCNAB a(240);
    TrailerArquivo240(a, arquivo, "      ");
    return CnabJuntar(l, a);
}

std::string TZOVaBancoBrasil::NossoNumeroSemFormatacaoLerRetorno(std::string_view convenio, std::string_view,
                                                                 std::string_view linha) const
{
    // The number's field starts at column 38 with the agreement, so the sequence starts right
    // after it: column 42 for four digits, 44 for six, 45 for seven. Seventeen filled positions
    // under an agreement of six are the free number; the composed one fills only 12 with its
    // digit.
    const size_t n = convenio.size();
    if (n == 6 && Trim(CnabCopy(linha, 38, 20)).size() == 17)
        return CnabCopy(linha, 38, 17);
    if (n <= 4)
        return CnabCopy(linha, 42, 7);
    if (n <= 6)
        return CnabCopy(linha, 44, 5);
    if (n == 7)
        return CnabCopy(linha, 45, 10);
    return CnabCopy(linha, 38, 20);
}

void TZOVaBancoBrasil::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    // The field has 14 columns from 19. A CPF has 11 digits aligned to the right, so it begins at
    // column 22.
    const bool pessoaFisica = CnabCopy(h, 18, 1) == "1";
    const std::string nome = CnabLerTexto(h, 73, 30);
    const std::string cnpjcpf = OnlyNumber(pessoaFisica ? CnabCopy(h, 22, 11) : CnabCopy(h, 19, 14));
    // The agreement comes padded to nine digits, and its length later decides where the nosso
    // número is cut. Left as 001234567 it would match none of the known lengths.
    const std::string convenio = Trim(SemZerosEsquerda(CnabCopy(h, 33, 9)));
    ValidarDadosRetorno("", "", cnpjcpf, false);
    // The issuer must be filled in before LerTitulos240, which takes the agreement from it. When
    // LeCedenteRetorno is off, the issuer's own agreement is used to cut the numbers.
    if (b.LeCedenteRetorno)
    {
        ced.TipoInscricao = pessoaFisica ? pFisica : pJuridica;
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.Convenio = convenio;
        ced.setAgencia(CnabLerTexto(h, 53, 5));
        ced.AgenciaDigito = CnabLerTexto(h, 58, 1);
        ced.setConta(CnabLerTexto(h, 59, 12));
        ced.ContaDigito = CnabLerTexto(h, 71, 1);
    }

    LerTitulos240(aRetorno, 10);
}

void TZOVaBancoBrasil::LerTitulos240(const TStringList &aRetorno, int tamanhoAposLeitura)
{
    const TZOVaCedente &ced = Cedente();
    LerSegmentosTU(aRetorno,
                   [&](TZOVaTitulo &t, const std::string &l) {
                       t.SeuNumero = CnabLerTexto(l, 106, 25);
                       t.NumeroDocumento = CnabLerTexto(l, 59, 15);
                       t.setCarteira(CnabCopy(l, 58, 1));
                       // An empty date field reads as zero and leaves the title's due date as it
                       // was.
                       if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                           t.setVencimento(d);
                       t.setValorDocumento(CnabLerValor(l, 82, 15));
                       t.setNossoNumero(NossoNumeroSemFormatacaoLerRetorno(ced.Convenio, t.Carteira(), l));
                       t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
                       LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
                       // The five reasons are two-character codes side by side in columns 214 to
                       // 223; blank ones are skipped.
                       for (int m = 0; m < 5; ++m)
                       {
                           const std::string cod = CnabCopy(l, size_t(214 + 2 * m), 2);
                           if (!Trim(cod).empty())
                               AdicionarMotivo(t, cod);
                       }
                   },
                   LerSegmentoUFebraban, {.tamanhoLeitura = 20, .tamanhoAposLeitura = tamanhoAposLeitura});
}
