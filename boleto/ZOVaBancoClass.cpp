// ZOVaBancoClass.cpp - the base bank class: FEBRABAN barcode and digitable line, generic CNAB records and readers.
#include "boleto/ZOVaBancoClass.h"

#include <cmath>
#include <filesystem>
#include <span>

namespace
{

// Used where a document, agency or account number may carry punctuation, so that it can be
// compared or written digit by digit.
std::string Digitos(std::string_view s)
{
    return OnlyNumber(s);
}

// Whole calendar days from a to b (dates without their time).
int DiasEntre(TDateTime a, TDateTime b)
{
    // Each date is floored before subtracting, so the hour does not count: from 10:00 on one day
    // to 09:00 on the next is 1 day, where flooring the difference would give 0.
    return int(std::floor(b.value()) - std::floor(a.value()));
}

// Takes one byte at most, so a longer digit field cannot push the following columns of a record
// out of place; seVazio fills the column when there is nothing to take.
std::string PrimeiroCaractere(std::string_view s, std::string_view seVazio)
{
    return s.empty() ? std::string(seVazio) : std::string(s.substr(0, 1));
}

// FEBRABAN barcode check digit, written apart from the bank class's calculator: modulo 11 over the other 43
// digits weighted 2..9 from the right; 0, 10 and 11 become 1.
char DigitoGeralFebraban(std::string_view codigo44)
{
    // Reads indexes 0 to 43 unchecked and treats each as a digit, so the caller must have verified
    // 44 digits first, as ConferirCodigoBarras does.
    int soma = 0, peso = 2;
    for (size_t i = 44; i-- > 0;)
    {
        // Index 4 holds the check digit itself. It is skipped without advancing the weight, so
        // index 3 takes the weight that index 4 would have had.
        if (i == 4)
            continue;
        soma += (codigo44[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // The remainder is 0 to 10, so dv is 1 to 11. A sum of 400 leaves 4 and gives '7'; a sum of
    // 397 leaves 1, gives 10 and becomes '1'.
    const int dv = 11 - soma % 11;
    return dv == 0 || dv >= 10 ? '1' : char('0' + dv);
}

// An issuer identifier the bank's files and barcode carry in `largura` digits.
void ConferirNumeroCedente(const char *campo, const std::string &valor, int largura, const std::string &banco)
{
    const std::string_view t = TrimView(valor);
    if (t.empty())
        return; // a missing value is ChecarDadosObrigatorios' to report
    if (!StrIsNumber(t))
        throw EZOVaBoletoException(std::string(campo) + " \"" + valor + "\" deve ter apenas dígitos");
    // Leading zeros do not count towards the width: "00123" passes for 4 digits because 3 remain
    // after them, and a value made up of zeros passes for any width. A negative width is taken as
    // 0 before the cast, which would otherwise turn it into a huge size.
    const size_t p = t.find_first_not_of('0');
    if (p != std::string_view::npos && t.size() - p > size_t(std::max(largura, 0)))
        throw EZOVaBoletoException(std::string(campo) + " \"" + valor + "\" tem mais que os " +
                                   std::to_string(largura) + " dígitos do " + banco);
}

// A one-character code, made without measuring a C string: the writers ask for several per title.
std::string Codigo(char c)
{
    return std::string(1, c);
}

} // namespace

TZOVaBancoClass::TZOVaBancoClass(TZOVaBanco &holder) : fpAOwner(holder) {}

// Clears the totals that GerarRegistroTrailler240 writes. That method calls this one again when it
// ends, so the counts of one remittance do not reach the next.
void TZOVaBancoClass::IniciarRemessa()
{
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = 0;
}

// Despite its name the value keeps its time of day, which GerarRegistroHeader240 writes as hhnnss.
// Headers and file names take their date from here, so they follow the component's clock.
TDateTime TZOVaBancoClass::Hoje() const
{
    return Boleto().Agora();
}

// Accepts at most nine characters after trimming, since 999999999 still fits an int. Ten or more
// give def even when they are leading zeros, as in "0000000001".
int TZOVaBancoClass::ValorInteiro(std::string_view s, int def)
{
    const std::string t = Trim(s);
    return StrIsNumber(t) && t.size() < 10 ? StrToIntDef(t, def) : def;
}

// Titles are matched by address, so a copy of a listed title is not recognised by the quick test.
// The result is remembered in fUltimoIndice even though the method is const.
int TZOVaBancoClass::IndiceTitulo(const TZOVaTitulo &t) const
{
    // Writers ask title after title: the one after the last found is tried first, so a remittance does not search
    // the list once per title.
    const TListadeBoletos &lista = Boleto().ListadeBoletos;
    // With -1 remembered, the next try starts at index 0. Asking twice for the same title misses
    // the quick test, because that looks one place further on, and falls back to IndexOf.
    const size_t proximo = size_t(fUltimoIndice + 1);
    if (proximo < lista.Count() && &lista[proximo] == &t)
        return fUltimoIndice = int(proximo);
    return fUltimoIndice = lista.IndexOf(&t);
}

// ----- checks of what leaves the engine ------------------------------------------------------------------------

void TZOVaBancoClass::ConferirTitulo(const TZOVaTitulo &t, bool paraCodigoBarras) const
{
    // ConferirNumeroTitulo makes this check too, but here it runs before the issuer's checks, so a
    // refused number is the error reported when both are wrong.
    if (!t.RecusaNossoNumero().empty())
        throw EZOVaBoletoException("Nosso Número recusado (" + t.RecusaNossoNumero() + ")");
    // Bank number 0 stands for no bank chosen; without this test the barcode would begin with 000.
    if (paraCodigoBarras && fpNumero == 0)
        throw EZOVaBoletoException("Banco não definido: escolha o TipoCobranca antes do código de barras");
    ConferirCedente();
    ConferirNumeroTitulo(t, paraCodigoBarras);
}

// Checks widths and digits but lets empty values through. The limits are those of the current
// bank, so an account accepted for one bank may be refused after the bank is changed.
void TZOVaBancoClass::ConferirCedente() const
{
    const TZOVaCedente &c = Cedente();
    ConferirNumeroCedente("Agência", c.Agencia(), fpTamanhoAgencia, fpNome);
    ConferirNumeroCedente("Conta", c.Conta(), fpTamanhoConta, fpNome);
}

// Usable without the issuer's checks, for a caller that has already run ConferirCedente. With
// paraCodigoBarras false an empty number passes, which a remittance needs when the bank assigns
// the number itself.
void TZOVaBancoClass::ConferirNumeroTitulo(const TZOVaTitulo &t, bool paraCodigoBarras) const
{
    if (!t.RecusaNossoNumero().empty())
        throw EZOVaBoletoException("Nosso Número recusado (" + t.RecusaNossoNumero() + ")");
    const TZOVaCedente &c = Cedente();
    // The stored number was right for the wallet and agreement of its setter; either may have changed since.
    const int maximo = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), c.Convenio);
    // The setter's limit is worked out again with today's wallet and agreement. A negative maximum
    // counts as 0, so it refuses any non-empty number instead of wrapping to a huge unsigned
    // limit.
    if (t.NossoNumero().size() > size_t(std::max(maximo, 0)))
        throw EZOVaBoletoException("Nosso Número " + t.NossoNumero() +
                                   " recusado (Tamanho Máximo do Nosso Número é: " + std::to_string(maximo) + ")");
    if (!paraCodigoBarras)
        return;
    if (t.NossoNumero().empty())
        throw EZOVaBoletoException("Nosso Número não informado");
    // The amount has ten columns in centavos, so the largest that fits is 99.999.999,99. One
    // centavo more would need an eleventh digit and shift the free field.
    const int64_t centavos = CnabCentavos(t.ValorDocumento());
    if (centavos < 0 || centavos > 9999999999)
        throw EZOVaBoletoException("Valor do documento " + t.ValorDocumento().toText(2, ',', '.') +
                                   " fora dos dez dígitos do código de barras");
}

// Checks a finished barcode against its own rules and, when a title is given, against that title.
// With t null the due date and amount are not compared.
void TZOVaBancoClass::ConferirCodigoBarras(std::string_view codigo, const TZOVaTitulo *t) const
{
    const char *falha = nullptr;
    // The order of the tests matters: length and digits come first because the later ones index
    // fixed places. Counting from 0 these are bank 0-2, currency 3, check digit 4, factor 5-8,
    // amount 9-18 and free field 19-43. The first failure found is the one reported.
    if (codigo.size() != 44 || !StrIsNumber(codigo))
        falha = "não tem 44 dígitos";
    else if (codigo.substr(0, 3) != CnabZeros(fpNumero, 3))
        falha = "não começa pelo número do banco";
    else if (codigo[3] != '9')
        falha = "moeda diferente de 9";
    else if (codigo[4] != DigitoGeralFebraban(codigo))
        falha = "dígito verificador geral errado";
    else if (t && codigo.substr(5, 4) != CalcularFatorVencimento(t->Vencimento()))
        falha = "fator de vencimento diferente do vencimento do título";
    else if (t && codigo.substr(9, 10) != CnabZeros(CnabCentavos(t->ValorDocumento()), 10))
        falha = "valor diferente do valor do documento";
    if (falha)
        throw EZOVaCodigoBarrasInvalido("Código de barras \"" + std::string(codigo) + "\" do " + fpNome +
                                        " inválido (" + falha + ")" +
                                        (t ? " no título " + t->Identificacao() : std::string()));
}

// ----- slots 0-53 ----------------------------------------------------------------------------------------------

std::string TZOVaBancoClass::GetLocalPagamento() const
{
    return "Pagar preferencialmente nas agencias do " + fpNome;
}

std::string TZOVaBancoClass::CalcularFatorVencimento(TDateTime data) const
{
    // FEBRABAN: factor 1000 on 2000-07-03, rolling over every 9000 days (9999 on 2025-02-21, 1000 again next day).
    if (data.value() == 0)
        return "0000";
    // The 9000-day cycle makes two dates 9000 days apart share a factor: 2000-07-03 gives d = 0
    // and 1000, and 2025-02-22 gives d = 9000 and 1000 again. The factor alone does not tell the
    // cycle.
    const int d = DiasEntre(EncodeDate(2000, 7, 3), data);
    int fator = d % 9000 + 1000; // C++ keeps the sign of d, as the rule wants
    // Dates before the base count down from 1000: 500 days earlier gives 0500. At 1500 days
    // earlier the sum is -500, which would put a minus sign in the field, so it becomes 0000.
    if (fator < 0)
        fator = 0;
    return CnabZeros(fator, 4);
}

std::string TZOVaBancoClass::CalcularDigitoCodigoBarras(std::string_view codigo43) const
{
    // fpModulo is shared with CalcularDigitoVerificador and MontarLinhaDigitavel, which leave
    // their own weights and formula on it. The standard settings must therefore be put back before
    // the document is set and calculated.
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(codigo43);
    fpModulo.Calcular();
    const int dv = fpModulo.DigitoFinal();
    // Same mapping as DigitoGeralFebraban: the barcode's check digit is one column and is not 0,
    // so 0, 10 and above become 1. ConferirCodigoBarras compares the two calculations.
    return dv == 0 || dv >= 10 ? "1" : std::to_string(dv);
}

// Writes the interest as an integer with fpCasasDecimaisMoraJuros implied decimals: with 2
// decimals and a width of 13, 1.25 becomes 0000000000125.
std::string TZOVaBancoClass::FormatarMoraJurosRemessa(int largura, const TZOVaTitulo &t) const
{
    double mult = 1;
    for (int i = 0; i < fpCasasDecimaisMoraJuros; ++i)
        mult *= 10;
    // The loop does not run for a negative count, which is the setting for the usual two decimals.
    // A count of 0 is different: it keeps the factor 1 and writes whole units.
    if (fpCasasDecimaisMoraJuros < 0)
        mult = 100;
    // Rounding is needed before the cast: 1.15 * 100 in floating point is slightly under 115, and
    // truncation would send 114.
    const double v = std::nearbyint(t.ValorMoraJuros.toDouble() * mult);
    return CnabZeros(int64_t(v), size_t(largura));
}

std::string TZOVaBancoClass::DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const
{
    // The wallet goes in front of the number, so the same number under another wallet can get
    // another check digit. Changing the wallet calls for a new digit.
    return t.Carteira() + t.NossoNumero();
}

// Reads the result the last Calcular left in fpModulo, so it is meaningful right after a
// calculation. The digit is written as it is, without turning 10 or 11 into another character.
std::string TZOVaBancoClass::ConverterDigitoModuloFinal() const
{
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TZOVaBancoClass::DefineCampoLivreCodigoBarras(const TZOVaTitulo &) const
{
    // With an empty free field the barcode has 19 digits (3 + 1 + 1 + 4 + 10), which
    // ConferirCodigoBarras refuses for not having 44.
    return {};
}

void TZOVaBancoClass::ValidaNossoNumeroResponsavel(std::string &nossoNumero, std::string &digito,
                                                   const TZOVaTitulo &t) const
{
    // Each output is assigned once: the writers ask for every title.
    if (Cedente().ResponEmissao == tbBancoEmite)
    {
        // When the bank issues the slip it also assigns the number, so the field goes out as zeros
        // at full width and a number already on the title is ignored.
        nossoNumero.assign(size_t(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "")), '0');
        digito = "0";
        return;
    }
    nossoNumero = t.NossoNumero();
    // With no number there is nothing to calculate over, and "0" keeps the digit's column filled.
    // The number itself stays empty here, not padded.
    if (nossoNumero.empty())
        digito = "0";
    else
        digito = CalcularDigitoVerificador(t);
}

std::string TZOVaBancoClass::MontaInstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro) const
{
    // Tested here as well as in InstrucoesCNAB400, so that a title without extra messages does not
    // pay for a check digit calculation.
    if (t.Mensagem.Count() <= 1)
        return {};
    std::string nn, dv;
    ValidaNossoNumeroResponsavel(nn, dv, t);
    return InstrucoesCNAB400(t, nrRegistro, nn, dv);
}

std::string TZOVaBancoClass::InstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro, std::string_view nn,
                                               std::string_view dv) const
{
    // Message 0 does not go into this record, which starts at message 1, so a title with one
    // message or none needs no such record and gets an empty text.
    if (t.Mensagem.Count() <= 1)
        return {};
    // Messages past the end read as empty, which leaves their 80 columns blank instead of indexing
    // outside the list.
    auto linha = [&](size_t i) { return i < t.Mensagem.Count() ? t.Mensagem[i] : std::string(); };
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The fixed fields take 387 columns. With a one-character ContaDigito, 12 are left for nn and
    // dv together, for example 11 digits and 1 check digit; other lengths would move the sequence
    // number away from columns 395-400.
    r.Texto("2")
        .Brancos(linha(1), 80)
        .Brancos(linha(2), 80)
        .Brancos(linha(3), 80)
        .Brancos(linha(4), 80)
        .Texto("000000")
        .Repete('0', 13)
        .Texto("000000")
        .Repete('0', 13)
        .Espacos(7)
        .Zeros(CnabNumero(t.Carteira()), 3)
        .Identificador("Agência", c.Agencia(), 5)
        .Identificador("Conta", c.Conta(), 7)
        .Texto(c.ContaDigito)
        .Texto(nn)
        .Texto(dv)
        .Zeros(nrRegistro + 1, 6);
    return r.Fim();
}

// The same abbreviation has different codes in the two layouts: "DM" is 01 in CNAB 400 and 02 in
// CNAB 240. An entry added to one table does not serve the other.
std::string TZOVaBancoClass::DefineEspecieDoc(const TZOVaTitulo &t) const
{
    struct Especie
    {
        std::string_view sigla; // measured at compile time, compared by size first
        char codigo[3];         // two digits
    };
    // CNAB 400 codes (banks' manuals) and the FEBRABAN CNAB 240 species table (G069).
    static constexpr Especie k400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                                       {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    static constexpr Especie k240[] = {{"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                       {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                                       {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                                       {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                       {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};
    const bool e240 = Boleto().LayoutRemessa == TZOVaLayoutRemessa::c240;
    // The codes are ASCII: compared letter by letter without case, no copies (a remittance asks once per title).
    const auto igual = [](std::string_view sigla, std::string_view v) {
        // Lower case is raised on the title's side alone, so the abbreviations in the tables must
        // be written in capitals to be found.
        return sigla.size() == v.size() && std::equal(sigla.begin(), sigla.end(), v.begin(), [](char a, char b) {
                   return a == (b >= 'a' && b <= 'z' ? char(b - 32) : b);
               });
    };
    const auto procura = [&](const auto &tabela) -> const char * {
        for (const Especie &e : tabela)
            if (igual(e.sigla, t.EspecieDoc))
                return e.codigo;
        return nullptr;
    };
    // The tables have 9 and 25 entries and are thus different types; the explicit span gives both
    // arms of the choice one common type.
    const char *c = procura(e240 ? std::span<const Especie>(k240) : k400);
    if (c)
        return std::string(c, 2);
    // An unknown species becomes 99 in CNAB 240. In CNAB 400 the title's text is returned
    // unchanged, so a value that is already a code, such as "12", passes through.
    return e240 ? "99" : t.EspecieDoc;
}

std::string TZOVaBancoClass::DefineTipoSacado(const TZOVaTitulo &t) const
{
    // Asked for every title: the code is picked as a number and written as its two digits.
    const int codigo = t.Sacado.Pessoa == pFisica ? 1 : t.Sacado.Pessoa == pJuridica ? 2 : 99;
    return {char('0' + codigo / 10), char('0' + codigo % 10)};
}

// One column here, where DefineTipoSacado fills two, hence '9' against "99" for other kinds. A
// guarantor type outside the three cases gives '0'.
std::string TZOVaBancoClass::DefineTipoSacadoAvalista(const TZOVaTitulo &t) const
{
    switch (t.Sacado.SacadoAvalista.Pessoa)
    {
    case pFisica: return Codigo('1');
    case pJuridica: return Codigo('2');
    case pOutras: return Codigo('9');
    }
    return Codigo('0');
}

std::string TZOVaBancoClass::DefineTipoBoleto(const TZOVaTitulo &t) const
{
    return Codigo(t.CarteiraEnvio != tceCedente ? '1' : '2');
}

// Looks up the remittance code of the title's occurrence and passes it on; a caller that already
// has the code can use the other overload directly.
std::string TZOVaBancoClass::InstrucoesProtesto(const TZOVaTitulo &t) const
{
    return InstrucoesProtesto(t, TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo));
}

std::string TZOVaBancoClass::InstrucoesProtesto(const TZOVaTitulo &t, std::string_view codRemessa) const
{
    // Two fields of two characters: an instruction code zero-filled (a longer one keeps its first two), or a day
    // count. A protest more than 99 days after the due date does not fit and is refused: sent as 99 it would be
    // protested on another day than the one asked. A write-off later than that keeps 99 ("99 or more").
    // The fields are written on the stack and the text made once. A code with other characters than ASCII is
    // filled by CnabZeros, which counts characters, into a text of its own (`longo`); most titles carry no code,
    // and an empty one is two zeros without a look at its blanks.
    const auto cod = [](std::string_view s, char *d, std::string &longo) {
        // A blank code becomes "00" and a single character is filled on the left, so "6" gives
        // "06". For "105" the first two characters, "10", are kept.
        if (!s.empty())
            s = TrimView(s);
        const auto ascii = [&](size_t i) { return static_cast<unsigned char>(s[i]) < 0x80; };
        if (s.size() >= 2 && ascii(0) && ascii(1))
            d[0] = s[0], d[1] = s[1];
        else if (s.size() >= 2 || (!s.empty() && !ascii(0)))
            longo = CnabZeros(s, 2);
        else
            d[0] = '0', d[1] = s.empty() ? '0' : s[0];
    };
    // A protest date on or before the due date does not count as a request for protest; the title
    // is then treated as one without a protest date.
    const bool protesto = t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento();
    if (!protesto && codRemessa == "31")
        return "9999";
    // Protest takes precedence: a title with both dates sends the protest, and its write-off date
    // is ignored.
    const bool baixa = !protesto && t.DataBaixa.value() > 0 && t.DataBaixa > t.Vencimento();
    char r[4];
    std::string longo[2];
    // A write-off takes its code from Instrucao2; the other two cases take it from Instrucao1.
    cod(protesto ? t.Instrucao1 : baixa ? t.Instrucao2 : t.Instrucao1, r, longo[0]);
    if (protesto || baixa)
    {
        // A protest without a code of its own gets 06. With no Instrucao1, a due date of 10 March
        // and protest on 15 March, the result is "0605".
        if (protesto && longo[0].empty() && r[0] == '0' && r[1] == '0')
            r[1] = '6';
        const int dias = DiasEntre(t.Vencimento(), protesto ? t.DataProtesto() : t.DataBaixa);
        // The two cases part at 100 days: a protest throws through ZOVaDiasProtesto, while a
        // write-off is sent as 99.
        const int n = protesto ? ZOVaDiasProtesto(dias, Nome()) : std::clamp(dias, 0, 99);
        r[2] = char('0' + n / 10);
        r[3] = char('0' + n % 10);
    }
    else
        cod(t.Instrucao2, r + 2, longo[1]);
    if (longo[0].empty() && longo[1].empty())
        return std::string(r, 4);
    // One field went through CnabZeros and the other may still be in r, so the missing half is
    // copied from its own pair of characters before the two are joined in order.
    for (int k = 0; k < 2; ++k)
        if (longo[k].empty())
            longo[k].assign(r + 2 * k, 2);
    return longo[0] + longo[1];
}

std::string TZOVaBancoClass::DefineCaracTitulo(const TZOVaTitulo &t) const
{
    switch (t.CaracTitulo)
    {
    case tcVinculada: return Codigo('2');
    case tcCaucionada: return Codigo('3');
    case tcDescontada: return Codigo('4');
    case tcVendor: return Codigo('5');
    default: return Codigo('1');
    }
}

// The negativation setting and the protest settings share this one field. A value not listed, such
// as cnNenhum, sends '0'.
std::string TZOVaBancoClass::DefineCodigoProtesto(const TZOVaTitulo &t) const
{
    switch (t.CodigoNegativacao)
    {
    case cnProtestarCorrido: return Codigo('1');
    case cnProtestarUteis: return Codigo('2');
    case cnNaoProtestar: return Codigo('3');
    case cnNegativar: return Codigo('7');
    case cnNaoNegativar: return Codigo('8');
    default: return Codigo('0');
    }
}

std::string TZOVaBancoClass::DefineTipoDiasProtesto(const TZOVaTitulo &t) const
{
    switch (t.TipoDiasProtesto())
    {
    case diCorridos: return Codigo('1');
    case diUteis: return Codigo('2');
    }
    return Codigo('3');
}

std::string TZOVaBancoClass::DefineAceite(const TZOVaTitulo &t) const
{
    return Codigo(t.Aceite == atSim ? 'A' : 'N');
}

std::string TZOVaBancoClass::DefineCodigoMoraJuros(const TZOVaTitulo &t) const
{
    // A code set on the title wins over the one deduced below, even when the interest amount is
    // zero.
    if (!t.CodigoMora().empty())
        return t.CodigoMora();
    // Monthly interest, as rate or as amount, is '2' and other kinds are '1'. Without a positive
    // amount the code is '3', for no interest.
    if (t.ValorMoraJuros > 0)
        return Codigo(t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal ? '2' : '1');
    return Codigo('3');
}

std::string TZOVaBancoClass::DefineDataMoraJuros(const TZOVaTitulo &t, std::string_view fmt) const
{
    if (t.ValorMoraJuros > 0 && t.DataMoraJuros.value() > 0)
        return FormatDateTime(fmt, t.DataMoraJuros);
    // The zeros are as many as the letters of fmt, so an absent date keeps the field's width:
    // "ddmmyyyy" gives eight zeros. The discount and fine dates rely on the same rule.
    return std::string(fmt.size(), '0');
}

std::string TZOVaBancoClass::DefineCodigoDesconto(const TZOVaTitulo &t) const
{
    // A discount amount of zero or less sends '0' whatever TipoDesconto says. DefineDataDesconto
    // tests the same amount, so code and date agree on whether there is a discount.
    if (t.ValorDesconto > 0)
        return Codigo(t.TipoDesconto == tdPercentualAteDataInformada ? '2' : '1');
    return Codigo('0');
}

std::string TZOVaBancoClass::DefineDataDesconto(const TZOVaTitulo &t, std::string_view fmt) const
{
    if (t.ValorDesconto > 0 && t.DataDesconto.value() > 0)
        return FormatDateTime(fmt, t.DataDesconto);
    return std::string(fmt.size(), '0');
}

std::string TZOVaBancoClass::DefineCodigoMulta(const TZOVaTitulo &t) const
{
    // FEBRABAN G073: "1" a fixed amount, "2" a percentage. A fixed fine is sent as an amount, never as a rate.
    if (t.PercentualMulta <= 0)
        return Codigo('0');
    return Codigo(t.MultaValorFixo ? '1' : '2');
}

// 99 days are accepted and 100 are refused with a message naming the bank. A negative count
// becomes 0, so the result fits two digits.
int ZOVaDiasProtesto(int dias, const std::string &banco)
{
    if (dias > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(dias) +
                                   " dias não cabe nas duas posições do " + banco + " (máximo 99)");
    return std::max(dias, 0);
}

// Expresses the fine as a rate for layouts that carry a percentage: a fixed fine of 5.00 on a
// document of 200.00 gives 2.5. A document worth nothing gives 0, which avoids the division by
// zero.
double ZOVaMultaPercentual(const TZOVaTitulo &t)
{
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    const double documento = t.ValorDocumento().toDouble();
    return documento > 0 ? t.PercentualMulta / documento * 100 : 0;
}

// Expresses the fine as an amount in centavos: 2% of 150.80 is 15080 * 2 / 100 = 301.6, rounded to
// 302. A fixed fine does not depend on the document's value.
int64_t ZOVaMultaCentavos(const TZOVaTitulo &t)
{
    if (t.MultaValorFixo)
        return CnabCentesimos(t.PercentualMulta);
    return int64_t(std::nearbyint(double(CnabCentavos(t.ValorDocumento())) * t.PercentualMulta / 100));
}

std::string TZOVaBancoClass::DefineDataMulta(const TZOVaTitulo &t, std::string_view fmt) const
{
    if (t.PercentualMulta <= 0)
        return std::string(fmt.size(), '0');
    // A fine without a date of its own starts the day after the due date, so code and date go out
    // together.
    const TDateTime d = t.DataMulta.value() > 0 ? t.DataMulta : IncDay(t.Vencimento(), 1);
    return FormatDateTime(fmt, d);
}

std::string TZOVaBancoClass::DefineNossoNumeroRetorno(std::string_view linha) const
{
    // LerSegmentosTU may change fpTamanhoMaximoNossoNum while a file is read, and the width taken
    // here follows it. Positions given to CnabCopy count from 1.
    const int largura = Boleto().LerNossoNumeroCompleto ? fpTamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
    return CnabCopy(linha, size_t(DefinePosicaoNossoNumeroRetorno()), size_t(std::max(largura, 0)));
}

int TZOVaBancoClass::DefineTamanhoContaRemessa() const
{
    return fpAOwner.TamanhoConta();
}

int TZOVaBancoClass::DefinePosicaoNossoNumeroRetorno() const
{
    // The layout tested is LayoutRemessa although the line comes from a return file, so it has to
    // match the file being read. With the wrong one the number would come from unrelated columns;
    // DefinePosicaoCarteiraRetorno depends on it too.
    return Boleto().LayoutRemessa == c240 ? 46 : 71;
}

int TZOVaBancoClass::DefineTamanhoNossoNumeroRetorno() const
{
    return fpTamanhoMaximoNossoNum;
}

int TZOVaBancoClass::DefinePosicaoCarteiraRetorno() const
{
    return Boleto().LayoutRemessa == c240 ? 39 : 22;
}

std::string TZOVaBancoClass::DefineTipoInscricao() const
{
    return Codigo(Cedente().TipoInscricao == pFisica ? '1' : '2');
}

std::string TZOVaBancoClass::DefineResponsEmissao() const
{
    switch (Cedente().ResponEmissao)
    {
    case tbBancoEmite: return Codigo('1');
    case tbBancoReemite: return Codigo('4');
    case tbBancoNaoReemite: return Codigo('5');
    default: return Codigo('2');
    }
}

std::string TZOVaBancoClass::DefineCampoConvenio(int largura) const
{
    // FEBRABAN G007 is alphanumeric: any characters, but never cut.
    const std::string &convenio = Cedente().Convenio;
    // Cutting an agreement number would send titles under another agreement, so a long one is
    // refused. A short one is filled with zeros on the left: "1234" in 20 positions gets 16 of
    // them.
    if (CountChars(convenio) > size_t(largura))
        throw EZOVaBoletoException("Convênio \"" + convenio + "\" não cabe nas " + std::to_string(largura) +
                                   " posições do campo");
    return CnabZeros(convenio, size_t(largura));
}

std::string TZOVaBancoClass::DefineCampoDigitoAgencia() const
{
    return PrimeiroCaractere(Cedente().AgenciaDigito, "0");
}

// Writes the first character of ContaDigito. When there are two, GerarRegistroHeader240 moves the
// last one to the agency and account digit.
std::string TZOVaBancoClass::DefineCampoDigitoConta() const
{
    return PrimeiroCaractere(Cedente().ContaDigito, "0");
}

std::string TZOVaBancoClass::DefineCampoDigitoAgenciaConta() const
{
    // The fallback here is a blank, unlike the zero used for the agency and account digits.
    return PrimeiroCaractere(Cedente().DigitoVerificadorAgenciaConta, " ");
}

std::string TZOVaBancoClass::DefinePosicaoUsoExclusivo() const
{
    // 20 + 20 + 29 = 69 columns, exactly what the CNAB 240 file header has left after its other
    // 171.
    return std::string(20, ' ') + CnabBrancos("REMESSA-PRODUCAO", 20) + std::string(29, ' ');
}

// Empty means the bank identifies the issuer by account. GerarRegistroHeader240 and LerRetorno240
// both test it, so writer and reader agree on what the 14 columns from 59 hold.
std::string TZOVaBancoClass::DefineCodBeneficiarioHeader() const
{
    return {};
}

std::string TZOVaBancoClass::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The standard settings go first, because after the overrides they would undo them.
    // Multipliers of zero or less mean the standard value is kept, and the digit is read by
    // ConverterDigitoModuloFinal after Calcular.
    fpModulo.CalculoPadrao();
    if (fpModuloMultiplicadorInicial > 0)
        fpModulo.setMultiplicadorInicial(fpModuloMultiplicadorInicial);
    if (fpModuloMultiplicadorFinal > 0)
        fpModulo.setMultiplicadorFinal(fpModuloMultiplicadorFinal);
    if (fpModuloMultiplicadorAtual > 0)
        fpModulo.setMultiplicadorAtual(fpModuloMultiplicadorAtual);
    fpModulo.setDocumento(DefineNumeroDocumentoModulo(t));
    fpModulo.Calcular();
    return ConverterDigitoModuloFinal();
}

int TZOVaBancoClass::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) const
{
    return fpAOwner.TamanhoMaximoNossoNum();
}

std::string TZOVaBancoClass::TipoDescontoToString(TZOVaTipoDesconto td) const
{
    // The enumerator's ordinal is the text produced, so reordering the values of TZOVaTipoDesconto
    // would change the result.
    return std::to_string(int(td));
}

std::string TZOVaBancoClass::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia) const
{
    return {};
}
TZOVaTipoOcorrencia TZOVaBancoClass::CodOcorrenciaToTipo(int) const
{
    // With no table of codes in this class, the occurrence number is ignored and the same type is
    // returned for all of them.
    return toRemessaRegistrar;
}
std::string TZOVaBancoClass::TipoOCorrenciaToCod(TZOVaTipoOcorrencia) const
{
    return {};
}
std::string TZOVaBancoClass::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia, int) const
{
    return {};
}
std::string TZOVaBancoClass::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia, std::string_view) const
{
    // For a code with letters, AdicionarMotivo turns this empty answer into "Motivo não
    // identificado"; for a numeric code the description stays empty.
    return {};
}
std::string TZOVaBancoClass::CompOcorrenciaOutrosDadosToDescricao(TZOVaComplementoOcorrenciaOutrosDados) const
{
    return {};
}
std::string TZOVaBancoClass::CompOcorrenciaOutrosDadosToCodigo(TZOVaComplementoOcorrenciaOutrosDados) const
{
    return {};
}
TZOVaTipoOcorrencia TZOVaBancoClass::CodOcorrenciaToTipoRemessa(int) const
{
    return toRemessaRegistrar;
}
std::string TZOVaBancoClass::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia) const
{
    // With this value, InstrucoesProtesto called with the title alone does not reach its "31" case
    // and builds its two fields from the title.
    return "01";
}

std::string TZOVaBancoClass::MontarCodigoBarrasComCampoLivre(const TZOVaTitulo &t, std::string_view campoLivre) const
{
    // Bank 3, currency 1, factor 4, amount 10 and a free field of 25 make the 43 digits that the
    // check digit covers. For bank 1 and 123.45 the text is "0019", the factor, then "0000012345"
    // and the free field.
    const std::string codigo = CnabZeros(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               CnabZeros(CnabCentavos(t.ValorDocumento()), 10) + std::string(campoLivre);
    // The digit depends on the 43 others, so it is calculated last and inserted as the fifth
    // character, index 4.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TZOVaBancoClass::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(t, DefineCampoLivreCodigoBarras(t));
}

std::string TZOVaBancoClass::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero();
}

std::string TZOVaBancoClass::MontarLinhaDigitavel(std::string_view codigoBarras, const TZOVaTitulo &) const
{
    // FEBRABAN digitable line: three fields with a modulo-10 digit (weights 2, 1 from the right), the barcode
    // check digit, then factor and amount. Positions past a short barcode read as empty (no exception).
    const std::string cb(codigoBarras);
    const auto campo = [&](const std::string &digitos) {
        // Formula and weights are set again for each field, since fpModulo may hold modulo 11
        // settings from a check digit calculated before. They stay on it afterwards, which is why
        // the other calculations begin with CalculoPadrao.
        fpModulo.setFormulaDigito(frModulo10);
        fpModulo.setMultiplicadorInicial(1);
        fpModulo.setMultiplicadorFinal(2);
        fpModulo.setMultiplicadorAtual(2);
        fpModulo.setDocumento(digitos);
        fpModulo.Calcular();
        return CnabCopy(digitos, 1, 5) + "." + CnabCopy(digitos, 6, digitos.size()) +
               std::to_string(fpModulo.DigitoFinal());
    };
    // The first field has 9 digits and the others 10: the free field's 25 digits are split 5, 10
    // and 10. With three field digits, the barcode digit and the 14 of factor and amount, the line
    // has 47 digits.
    const std::string c1 = campo(CnabCopy(cb, 1, 3) + "9" + CnabCopy(cb, 20, 5));
    const std::string c2 = campo(CnabCopy(cb, 25, 10));
    const std::string c3 = campo(CnabCopy(cb, 35, 10));
    return c1 + " " + c2 + " " + c3 + " " + CnabCopy(cb, 5, 1) + " " + CnabCopy(cb, 6, 14);
}

std::string TZOVaBancoClass::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TZOVaBancoClass::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    return t.Carteira();
}

// ----- generic CNAB 400 header and trailer ---------------------------------------------------------------------

void TZOVaBancoClass::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // The fields add up to 400 columns. LerRetorno400 reads the issuer's code at 27, the name at
    // 47, the bank at 77 and the date at 95, the same places this header puts them.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Código do Cedente", c.CodigoCedente, 20)
        .Brancos(c.Nome, 30)
        .Zeros(fpNumero, 3)
        .Brancos(fpNome, 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(7)
        .BrancosEsq(fpCodParametroMovimento, 3)
        .Zeros(numeroRemessa, 7)
        .Espacos(277)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoClass::GerarRegistroHeader240(int numeroRemessa)
{
    TZOVaCedente &c = Cedente();
    // For a ContaDigito of "12" and no agency and account digit, "2" becomes that digit and
    // DefineCampoDigitoConta writes "1". This changes the issuer's data, not just the text, and
    // must come before benef is built.
    if (c.ContaDigito.size() > 1 && Trim(c.DigitoVerificadorAgenciaConta).empty())
        c.DigitoVerificadorAgenciaConta = c.ContaDigito.substr(c.ContaDigito.size() - 1);
    const std::string codBenef = Trim(DefineCodBeneficiarioHeader());
    // Either choice fills 14 columns: the bank's code for the issuer, or 12 of account and one for
    // each of the two digits. Both headers below use the same text.
    const std::string benef = !codBenef.empty() ? CnabIdentificador("Código do Beneficiário", codBenef, 14)
                                                : CnabIdentificador("Conta", c.Conta(), 12) + DefineCampoDigitoConta() +
                                                      DefineCampoDigitoAgenciaConta();
    // Read once, so the date and the time in the header belong to the same moment, even around
    // midnight.
    const TDateTime agora = Hoje();
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3)
        .Texto("0000")
        .Texto("0")
        .Espacos(9)
        .Texto(DefineTipoInscricao())
        .Zeros(Digitos(c.CNPJCPF()), 14)
        .Texto(DefineCampoConvenio(20))
        .Identificador("Agência", c.Agencia(), 5)
        .Texto(DefineCampoDigitoAgencia())
        .Texto(benef)
        .Brancos(c.Nome, 30)
        .Brancos(fpNome, 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Zeros(fpLayoutVersaoArquivo, 3)
        .Zeros(fpDensidadeGravacao, 5)
        .Texto(DefinePosicaoUsoExclusivo());
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Espacos(2)
        .Zeros(fpLayoutVersaoLote, 3)
        .Espacos(1)
        .Texto(DefineTipoInscricao())
        .Zeros(Digitos(c.CNPJCPF()), 15)
        .Texto(DefineCampoConvenio(20))
        .Identificador("Agência", c.Agencia(), 5)
        .Texto(DefineCampoDigitoAgencia())
        .Texto(benef)
        .Brancos(c.Nome, 30)
        .Espacos(40)
        .Espacos(40)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // File header and batch header come back as one text. GerarRegistroTrailler240 counts on it:
    // its fallback takes a single entry off the list for both.
    return CnabJuntar(arq, lote);
}

// Adds no record, so EscreverTransacao400 has nothing to pass on for a title unless a bank
// supplies its own writer.
void TZOVaBancoClass::GerarRegistroTransacao400(TZOVaTitulo &, TStringList &) {}

void TZOVaBancoClass::EscreverTransacao400(TZOVaTitulo &t, TZOVaArquivoCnab &arquivo)
{
    // Lets a writer that fills a list serve an arquivo: the record goes into the arquivo's own
    // list, and Receber must come after it. EscreverTrailler400 does the same for the trailer.
    GerarRegistroTransacao400(t, arquivo.Lista());
    arquivo.Receber();
}

std::string TZOVaBancoClass::GerarRegistroTransacao240(TZOVaTitulo &)
{
    return {};
}

void TZOVaBancoClass::GerarRegistroTrailler400(TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    // The trailer is not in the list yet, so its own number is the count plus one: a header and
    // three titles make 4 entries and the trailer is 000005. This holds while the list has one
    // entry per record.
    RegistroTrailler400(r, int64_t(aRemessa.Count()) + 1);
    aRemessa.Add(r.Fim());
}

void TZOVaBancoClass::EscreverTrailler400(TZOVaArquivoCnab &arquivo)
{
    GerarRegistroTrailler400(arquivo.Lista());
    arquivo.Receber();
}

void TZOVaBancoClass::RegistroTrailler400(TZOVaRegistroCNAB &r, int64_t sequencia)
{
    r.Texto("9").Espacos(393).Zeros(sequencia, 6);
}

std::string TZOVaBancoClass::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // The destructor clears the totals on leaving the method, also when a field throws, so a
    // failed remittance leaves no counts behind. The returned text is built before it runs.
    struct Zerar
    {
        TZOVaBancoClass &b;
        ~Zerar() { b.IniciarRemessa(); }
    } zerar{*this};
    // A writer that did not count its records is taken to have written three per title. Header
    // plus 4 titles make 5 entries, hence 12 records; a writer with another number of segments
    // must keep fpQtdRegsLote itself.
    if (fpQtdRegsLote == 0)
        fpQtdRegsLote = (int(aRemessa.Count()) - 1) * 3;
    TZOVaRegistroCNAB lote(240);
    // The batch count adds its own header and trailer, and the file count further down adds the
    // file's two as well: 12 detail records give 14 and 16.
    TrailerLote240(lote, fpQtdRegsLote + 2, fpQtdRegsCobranca, CnabCentesimos(fpVlrRegsCobranca));
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, fpQtdRegsLote + 4);
    return CnabJuntar(lote, arq);
}

void TZOVaBancoClass::TrailerArquivo240(TZOVaRegistroCNAB &arq, int64_t registros, std::string_view contas) const
{
    // The fixed fields take 234 columns, so contas must bring exactly 6 characters to complete
    // 240.
    arq.Zeros(fpNumero, 3)
        .Texto("9999")
        .Texto("9")
        .Espacos(9)
        .Texto("000001")
        .Zeros(registros, 6)
        .Texto(contas)
        .Espacos(205);
}

void TZOVaBancoClass::TrailerLote240(TZOVaRegistroCNAB &lote, int64_t registros, int64_t titulos,
                                     int64_t centavos) const
{
    // These widths add up to 240 columns, with totals for one group of titles followed by 69
    // zeros. The amount is in centavos.
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("5")
        .Espacos(9)
        .Zeros(registros, 6)
        .Zeros(titulos, 6)
        .Zeros(centavos, 17)
        .Repete('0', 69)
        .Espacos(125);
}

// ----- generic return readers ----------------------------------------------------------------------------------

void TZOVaBancoClass::ValidarBancoRetorno(int numeroLido) const
{
    if (numeroLido != fpNumero)
        throw EZOVaBoletoException(Boleto().NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
}

void TZOVaBancoClass::AdicionarMotivo(TZOVaTitulo &t, std::string_view codigo) const
{
    // Codes made of digits and codes with letters have separate description overloads. The title's
    // OcorrenciaOriginal must be filled beforehand, because the same code can mean different
    // things under different occurrences.
    const std::string_view c = TrimView(codigo);
    std::string texto;
    if (c.empty() || StrIsNumber(c)) // blanks are the bank's "no reason", code 0
        texto = CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, StrToIntDef(c, 0));
    else
    {
        texto = CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, c);
        if (texto.empty())
            texto = "Motivo não identificado";
    }
    // Code and description are added together, so equal indexes in the two lists belong to the
    // same reason. The code is stored as read, untrimmed.
    t.MotivoRejeicaoComando.Add(std::string(codigo));
    t.DescricaoMotivoRejeicaoComando.Add(std::move(texto));
}

void TZOVaBancoClass::LerValoresRetorno400(TZOVaTitulo &t, const std::string &l)
{
    // A date that reads as 0 leaves the title's present value alone, here and for the due date.
    // The amounts below are overwritten in any case.
    if (const TDateTime d = CnabLerData(l, 111, 6); d.value() != 0)
        t.DataOcorrencia = d;
    if (const TDateTime d = CnabLerData(l, 147, 6); d.value() != 0)
        t.setVencimento(d);
    t.setValorDocumento(CnabLerValor(l, 153, 13));
    t.ValorIOF = CnabLerValor(l, 215, 13);
    t.ValorAbatimento = CnabLerValor(l, 228, 13);
    t.ValorDesconto = CnabLerValor(l, 241, 13);
    t.ValorRecebido = CnabLerValor(l, 254, 13);
    t.ValorMoraJuros = CnabLerValor(l, 267, 13);
    t.ValorOutrosCreditos = CnabLerValor(l, 280, 13);
}

void TZOVaBancoClass::LerMotivosRetorno400(TZOVaTitulo &t, const std::string &l, int codOcorrencia) const
{
    // Occurrence 19 has a one-letter answer at column 295 instead of reason codes. Whatever is not
    // "A", a blank included, gets the "D" description.
    if (codOcorrencia == 19)
    {
        const std::string aceite = CnabCopy(l, 295, 1);
        t.MotivoRejeicaoComando.Add(aceite);
        t.DescricaoMotivoRejeicaoComando.Add(aceite == "A" ? "A - Aceito" : "D - Desprezado");
    }
    else
    {
        // Reasons are codes of two characters: digits mostly, letters too ("P1"); all are kept as read.
        for (int m = 0; m < 5; ++m)
        {
            // The five codes sit at columns 319, 321, 323, 325 and 327. A blank one is treated as
            // "00".
            std::string cod = CnabCopy(l, size_t(319 + 2 * m), 2);
            if (Trim(cod).empty())
                cod = "00";
            // StrIsNumber keeps a code with letters from being taken for zero just because its
            // numeric value is.
            const bool zero = CnabNumero(cod) == 0 && StrIsNumber(TrimView(cod));
            // The first place leaves an entry even when it is zero, so a title has at least one
            // reason. For occurrence 2, "00" is looked up as a real code; for occurrence 3 it is
            // recorded as "Sem Motivo". Zeros in the later places are skipped.
            if (m == 0)
            {
                static constexpr int kSempre[] = {2, 6, 9, 10, 15, 17};
                if (!zero || std::find(std::begin(kSempre), std::end(kSempre), codOcorrencia) != std::end(kSempre))
                    AdicionarMotivo(t, cod);
                else
                {
                    t.MotivoRejeicaoComando.Add("00");
                    t.DescricaoMotivoRejeicaoComando.Add("Sem Motivo");
                }
            }
            else if (!zero)
                AdicionarMotivo(t, cod);
        }
    }
}

std::string TZOVaBancoClass::CodigoEmpresaRetorno400() const
{
    // LerRetorno400 pads this to 20 digits and compares it with the header's code, so a bank that
    // returns another identifier has to be matched here.
    return Cedente().CodigoCedente;
}

// The checks of bank, agency, account and company code run before the list is cleared, so a
// refused file leaves the titles in place. File number and dates are stored earlier and may
// already have changed by then.
void TZOVaBancoClass::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &header = aRetorno[0];
    ValidarBancoRetorno(int(CnabLerInt(header, 77, 3, -1)));
    // The issuer's agency and account sit in the first detail; a file without details has none to check.
    const bool temDetalhe = aRetorno.Count() >= 3;

    const std::string codCedente = CnabLerTexto(header, 27, 20);
    const std::string nomeCedente = CnabLerTexto(header, 47, 30);
    b.NumeroArquivo = int(CnabLerNumero(header, 109, 5));
    if (const TDateTime d = CnabLerData(header, 95, 6); d.value() != 0)
        b.DataArquivo = d;
    if (const TDateTime d = CnabLerData(header, 380, 6); d.value() != 0)
        b.DataCreditoLanc = d;

    static const std::string kVazia;
    // Both arms are existing strings, so linha2 refers to one of them without a copy; the static
    // empty line makes the reads below give empty fields.
    const std::string &linha2 = temDetalhe ? aRetorno[1] : kVazia;
    const std::string agencia = CnabLerTexto(linha2, 26, size_t(fpTamanhoAgencia));
    const size_t tamConta = size_t(DefineTamanhoContaRemessa());
    const std::string conta = CnabLerTexto(linha2, 30, tamConta);
    // The digit directly follows the account: with an account of 7 digits starting at column 30,
    // it is column 37.
    const std::string digitoConta = CnabCopy(linha2, 30 + tamConta, 1);
    const bool cpf = CnabCopy(linha2, 2, 2) == "11";
    // The document field spans columns 4 to 17. An 11-digit number fills the last 11 of them, so
    // reading it from column 7 leaves out the three leading ones.
    const std::string cnpjcpf = cpf ? CnabCopy(linha2, 7, 11) : CnabCopy(linha2, 4, 14);

    if (temDetalhe)
        ValidarDadosRetorno(agencia, conta, "", false);
    if (!b.LeCedenteRetorno && codCedente != CnabZeros(CodigoEmpresaRetorno400(), 20))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido");
    if (b.LeCedenteRetorno && temDetalhe)
    {
        // Only an explicit request replaces the issuer's data with the file's.
        ced.TipoInscricao = cpf ? pFisica : pJuridica;
        // A number that setCNPJCPF refuses with this exception does not stop the reading; the
        // remaining issuer fields are still taken from the file.
        try
        {
            ced.setCNPJCPF(cnpjcpf);
        }
        catch (const EZOVaBoletoException &)
        {}
        ced.CodigoCedente = codCedente;
        ced.Nome = nomeCedente;
        ced.setAgencia(agencia);
        ced.AgenciaDigito = "0";
        ced.setConta(conta);
        ced.ContaDigito = digitoConta;
    }

    b.ListadeBoletos.Clear();
    // Starts after the header and stops before the trailer. Writing i + 1 < Count() avoids Count()
    // - 1, which is unsigned and would wrap for an empty list.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabLerTexto(l, 38, 25);
        t.NumeroDocumento = CnabLerTexto(l, 117, 10);
        const int codOcorrencia = int(CnabLerNumero(l, 109, 2));
        // Must come before LerMotivosRetorno400, whose descriptions depend on the occurrence type
        // stored here.
        LerOcorrencia(t.OcorrenciaOriginal, codOcorrencia);
        LerMotivosRetorno400(t, l, codOcorrencia);
        LerValoresRetorno400(t, l);
        // This layout gives one amount for both fields, so the copy has to follow
        // LerValoresRetorno400.
        t.ValorPago = t.ValorRecebido;
        // The wallet is set before the number, because the number's maximum length can depend on
        // it.
        t.setCarteira(CnabCopy(l, size_t(DefinePosicaoCarteiraRetorno()), 3));
        t.setNossoNumero(DefineNossoNumeroRetorno(l));
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.Liquidacao.Banco = int(CnabLerInt(l, 166, 3, -1));
        t.Liquidacao.Agencia = CnabLerTexto(l, 169, 4);
        t.Liquidacao.Origem.clear();
        if (const TDateTime d = CnabLerData(l, 296, 6); d.value() != 0)
            t.DataCredito = d;
    }
}

// Walks the file once, opening a title at each T segment and handing later segments to it through
// the callbacks. The callbacks decide which columns mean what, so banks can share the walk.
void TZOVaBancoClass::LerSegmentosTU(const TStringList &aRetorno, const TLerSegmento &lerT, const TLerSegmento &lerU,
                                     const TLeituraSegmentos &leitura, const TLerSegmento &lerOutro)
{
    DOZErUrozor &b = Boleto();
    b.ListadeBoletos.Clear();
    // Puts the number's width back when the walk ends, also when a callback throws. The value
    // restored is the caller's tamanhoAposLeitura, not the one found on entry, and a value of 0
    // leaves the reading width in force.
    struct Restaurar
    {
        TZOVaBancoClass &banco;
        int tamanho;
        ~Restaurar()
        {
            if (tamanho > 0)
                banco.fpTamanhoMaximoNossoNum = tamanho;
        }
    } restaurar{*this, leitura.tamanhoLeitura > 0 ? leitura.tamanhoAposLeitura : 0};
    if (leitura.tamanhoLeitura > 0)
        fpTamanhoMaximoNossoNum = leitura.tamanhoLeitura;

    // Holds the title of the latest T. Segments before the first T have no title to go to and are
    // skipped.
    TZOVaTitulo *t = nullptr;
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Column 8 is the record type, and 3 marks details; with soDetalhes off, other lines are
        // judged by column 14 alone.
        if (leitura.soDetalhes && CnabCopy(l, 8, 1) != "3")
            continue;
        const std::string segmento = CnabCopy(l, 14, 1);
        if (segmento == "T")
        {
            t = &b.CriarTituloNaLista();
            lerT(*t, l);
        }
        else if (!t)
            continue;
        else if (segmento == "U")
            lerU(*t, l);
        else if (lerOutro)
            lerOutro(*t, l);
    }
}

// Leaves out columns 78 and 93 on purpose of its callers: LerSegmentoUFebraban reads them as paid
// and received, while LerRetorno240 takes column 78 as received. Unlike the CNAB 400 reader, it
// stores the dates even when they read as 0.
void TZOVaBancoClass::LerValoresSegmentoU(TZOVaTitulo &t, const std::string &l)
{
    t.ValorMoraJuros = CnabLerValor(l, 18, 15);
    t.ValorDesconto = CnabLerValor(l, 33, 15);
    t.ValorAbatimento = CnabLerValor(l, 48, 15);
    t.ValorIOF = CnabLerValor(l, 63, 15);
    t.ValorOutrasDespesas = CnabLerValor(l, 108, 15);
    t.ValorOutrosCreditos = CnabLerValor(l, 123, 15);
    t.DataOcorrencia = CnabLerData(l, 138, 8);
    t.DataCredito = CnabLerData(l, 146, 8);
}

// Lets a reader ask for a line past the end and get an empty one. The empty string is static, so
// the returned reference stays valid.
const std::string &TZOVaBancoClass::LinhaRetorno(const TStringList &aRetorno, size_t i)
{
    static const std::string vazia;
    return i < aRetorno.Count() ? aRetorno[i] : vazia;
}

void TZOVaBancoClass::LerSegmentoUFebraban(TZOVaTitulo &t, const std::string &l)
{
    LerValoresSegmentoU(t, l);
    t.ValorPago = CnabLerValor(l, 78, 15);
    t.ValorRecebido = CnabLerValor(l, 93, 15);
}

// Returns a reference to the list's first line, valid while the list is unchanged. The bank is
// checked before the file's date and number are stored.
const std::string &TZOVaBancoClass::LerHeaderRetorno240(const TStringList &aRetorno) const
{
    DOZErUrozor &b = Boleto();
    if (aRetorno.Count() == 0)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &h = aRetorno[0];
    ValidarBancoRetorno(int(CnabLerInt(h, 1, 3, -1)));
    b.DataArquivo = CnabLerData(h, 144, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    return h;
}

void TZOVaBancoClass::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string cnpjcpf = Digitos(CnabCopy(h, 19, 14));
    // This layout checks the issuer by document number alone; agency and account are passed empty,
    // which skips their test. It runs before LerSegmentosTU clears the titles.
    ValidarDadosRetorno("", "", cnpjcpf, false);
    if (b.LeCedenteRetorno)
    {
        ced.TipoInscricao = CnabCopy(h, 18, 1) == "1" ? pFisica : pJuridica;
        ced.Nome = CnabLerTexto(h, 73, 30);
        // No exception is caught here, unlike in LerRetorno400: a refused document number ends the
        // reading before the titles are touched.
        ced.setCNPJCPF(cnpjcpf);
        ced.Convenio = CnabLerTexto(h, 33, 20);
        ced.setAgencia(CnabLerTexto(h, 53, 5));
        ced.AgenciaDigito = CnabLerTexto(h, 58, 1);
        // The same test that GerarRegistroHeader240 uses decides whether columns 59-72 are one
        // code of 14 or an account of 12 followed by its digit.
        if (!Trim(DefineCodBeneficiarioHeader()).empty())
            ced.CodigoCedente = CnabLerTexto(h, 59, 14);
        else
        {
            ced.setConta(CnabLerTexto(h, 59, 12));
            ced.ContaDigito = CnabLerTexto(h, 71, 1);
        }
    }

    // Any segment after a T is read with the FEBRABAN positions of segment U.
    const TLerSegmento lerU = [](TZOVaTitulo &t, const std::string &l) {
        LerValoresSegmentoU(t, l);
        t.ValorRecebido = CnabLerValor(l, 78, 15);
    };
    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            // The line's number for the message: the walk hands out the list's own lines.
            const size_t linha = size_t(&l - aRetorno.items().data()) + 1;
            t.SeuNumero = CnabLerTexto(l, 106, 25);
            t.NumeroDocumento = CnabLerTexto(l, 59, size_t(fpTamanhoNumeroDocumento));
            // As in the CNAB 400 reader, the wallet goes in before the number set further down.
            t.setCarteira(CnabCopy(l, size_t(DefinePosicaoCarteiraRetorno()), size_t(fpTamanhoCarteira)));
            const std::string carac = CnabCopy(l, 58, 1);
            if (!StrIsNumber(carac))
                throw EZOVaBoletoException("Característica do título inválida na linha " + std::to_string(linha) +
                                           " do arquivo de retorno");
            static constexpr TZOVaCaracTitulo kCarac[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor};
            const int c = carac[0] - '0';
            // The digits 1 to 5 pick the type from the table; 0 and 6 to 9 are accepted and leave
            // the title's type as it was created. A character that is not a digit has already
            // stopped the reading.
            if (c >= 1 && c <= 5)
                t.CaracTitulo = kCarac[c - 1];
            if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                t.setVencimento(d);
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            t.setNossoNumero(DefineNossoNumeroRetorno(l));
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            // Stored before the reasons are read, since AdicionarMotivo looks them up by
            // occurrence.
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            for (int m = 0; m < 5; ++m)
            {
                const std::string cod = CnabCopy(l, size_t(214 + 2 * m), 2);
                // Blank and "00" codes are dropped in all five places, so a title read here may
                // end with no reason, where the CNAB 400 reader records "Sem Motivo" or code 00.
                if (!Trim(cod).empty() && Trim(cod) != "00")
                    AdicionarMotivo(t, cod);
            }
        },
        lerU, {}, lerU);
}

std::string TZOVaBancoClass::CalcularNomeArquivoRemessa() const
{
    const DOZErUrozor &b = Boleto();
    const std::filesystem::path dir(b.DirArqRemessa);
    // A name chosen by the user is returned without looking whether the file exists. If that name
    // is an absolute path, joining it replaces the folder.
    if (!b.NomeArqRemessa.empty())
        return (dir / b.NomeArqRemessa).string();
    // Day and month make the name: on 5 March the first file is cb050301.rem and the next
    // cb050302.rem. The year is not part of it, so files left from an earlier year also use up
    // sequences.
    const std::string stem = "cb" + FormatDateTime("ddmm", Hoje());
    for (int seq = 1; seq <= 99; ++seq)
    {
        const std::filesystem::path p = dir / (stem + CnabZeros(seq, 2) + ".rem");
        // Finding a free name does not reserve it: until the file is written, another call returns
        // the same one.
        if (!std::filesystem::exists(p))
            return p.string();
    }
    // Two digits of sequence a day: the user may write today's next files into another folder, or wait for
    // tomorrow's names.
    throw EZOVaBoletoException("Não há nome livre para o arquivo de remessa de hoje em " + b.DirArqRemessa +
                               " (as sequências 01 a 99 já existem). Escolha outra pasta para a remessa desta "
                               "conta ou gere a remessa amanhã.");
}

// Either returns true or throws with the mismatch in the message; false is not returned, so
// callers need not test the result. An empty argument skips its comparison.
bool TZOVaBancoClass::ValidarDadosRetorno(std::string_view aAgencia, std::string_view aContaCedente,
                                          std::string_view aCNPJCPF, bool aValidaCodCedente) const
{
    const DOZErUrozor &b = Boleto();
    const TZOVaCedente &c = Cedente();
    // The file's data is about to replace the issuer's, so there is nothing to compare it with.
    if (b.LeCedenteRetorno)
        return true;
    if (!aCNPJCPF.empty() && aCNPJCPF != Digitos(c.CNPJCPF()))
        throw EZOVaBoletoException("CNPJ\\CPF: " + std::string(aCNPJCPF) +
                                   " do arquivo não corresponde aos dados do Cedente!");
    if (!aContaCedente.empty())
    {
        bool ok;
        // With aValidaCodCedente the values are compared as numbers, so "0012" equals "12".
        // Otherwise the agency must match as text, leading zeros included, and the account is
        // compared over the file's width, counted from the right.
        if (aValidaCodCedente)
            ok = CnabNumero(aAgencia) == CnabNumero(Digitos(c.Agencia())) &&
                 CnabNumero(aContaCedente) == CnabNumero(Digitos(c.CodigoCedente));
        else
            ok = aAgencia == Digitos(c.Agencia()) &&
                 aContaCedente == CnabDireita(Digitos(c.Conta()), aContaCedente.size());
        if (!ok)
            throw EZOVaBoletoException("Agencia: " + std::string(aAgencia) +
                                       " \\ Conta: " + std::string(aContaCedente) +
                                       " do arquivo não correspondem aos dados do Cedente!");
    }
    return true;
}
