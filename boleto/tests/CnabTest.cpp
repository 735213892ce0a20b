// CnabTest.cpp - fixed-width fields, record builder, readers and code page of the CNAB files.
#include <gtest/gtest.h>

#include <functional>

#include "boleto/ZOVaCnab.h"

// A field that is too small cuts on the right, even where the filling goes on the left:
// "567890123" in 7 positions gives "5678901", so the low digits are lost, not the high ones. Only
// CnabDireita keeps the end of its text.
TEST(CnabCampos, FillsAndCutsAsTheLayoutsSay)
{
    EXPECT_EQ(CnabZeros("567890123", 7), "5678901");
    EXPECT_EQ(CnabZeros("45", 5), "00045");
    EXPECT_EQ(CnabBrancos("ABC", 5), "ABC  ");
    EXPECT_EQ(CnabBrancosEsquerda("ABC", 5), "  ABC");
    // Positions count from 1, as in the layouts. A start past the end gives an empty text, and a
    // count that runs over is clipped: from position 5 of "abcdef" only "ef" is left.
    EXPECT_EQ(CnabCopy("abc", 20, 5), "");
    EXPECT_EQ(CnabCopy("abcdef", 5, 10), "ef");
    EXPECT_EQ(CnabDireita("12345", 3), "345");
}

// The raw amount holds four decimals, so 100 raw units make one cent. A tie goes to the even cent:
// 100050 is 1000.5 cents and gives 1000, while 100150 is 1001.5 and gives 1002. One raw unit above
// the tie, 100051, already rounds up to 1001.
TEST(CnabCampos, CentsRoundHalfToEven)
{
    struct Caso
    {
        const char *nome;
        int64_t raw;
        int64_t centavos;
    } casos[] = {
        {"exact", 1500000, 15000},    {"half down to even", 100050, 1000}, {"half up to even", 100150, 1002},
        {"above half", 100051, 1001}, {"negative half", -100150, -1002},   {"zero", 0, 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CnabCentavos(Currency::fromRaw(c.raw)), c.centavos);
    }
}

// The three fields take 2 + 3 + 4 = 9 of the 10 positions, so Fim throws. The refusal leaves the
// builder as it was: one more blank completes the same record, and the second Fim returns it.
TEST(CnabRegistro, RefusesAWrongWidth)
{
    TZOVaRegistroCNAB r(10);
    r.Texto("AB").Zeros(7, 3).Brancos("X", 4);
    EXPECT_THROW(r.Fim(), EZOVaBoletoException);
    r.Espacos(1);
    EXPECT_EQ(r.Fim(), "AB007X    ");
}

// The four letters take six bytes in UTF-8, exactly the width of the field. Filling by bytes would
// add no blank; by characters two are due.
TEST(CnabRegistro, CountsAccentedLettersAsOnePosition)
{
    TZOVaRegistroCNAB r(6);
    r.Brancos("AÇÃO", 6);
    EXPECT_EQ(r.Fim(), "AÇÃO  ");
}

TEST(CnabRegistro, WidthCountsCharactersWhereverAnAccentEnters)
{
    // A record of as many bytes as its width is still too narrow when a letter takes two bytes.
    struct Caso
    {
        const char *nome;
        // A plain function pointer is enough because the lambdas capture nothing. Each one writes
        // into the builder that the loop creates with the width of its row.
        void (*escrever)(TZOVaRegistroCNAB &);
        size_t largura;
        const char *registro; // nullptr: refused
    } casos[] = {
        {"ASCII", [](TZOVaRegistroCNAB &r) { r.Texto("AB").Espacos(2); }, 4, "AB  "},
        {"accent as written", [](TZOVaRegistroCNAB &r) { r.Texto("ÇÃ").Espacos(2); }, 4, "ÇÃ  "},
        {"accent as written, bytes as wide as the record", [](TZOVaRegistroCNAB &r) { r.Texto("ÇÃ").Espacos(2); }, 6,
         nullptr},
        {"accent in a blank-filled field", [](TZOVaRegistroCNAB &r) { r.Brancos("É", 3).Texto("X"); }, 4, "É  X"},
        {"accent in a field, bytes as wide as the record", [](TZOVaRegistroCNAB &r) { r.Brancos("É", 3); }, 4, nullptr},
    };
    // The refused rows have a byte count equal to the width: "ÇÃ" and two blanks are 6 bytes but 4
    // characters, so a record of 6 is two short. A check on the byte length would let them
    // through.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaRegistroCNAB r(c.largura);
        c.escrever(r);
        if (c.registro)
        {
            EXPECT_EQ(r.Fim(), c.registro);
            // The position is counted in characters too: for "ÇÃ  " it is 4, although the text
            // holds 6 bytes.
            EXPECT_EQ(r.Posicao(), c.largura);
        }
        else
        {
            EXPECT_THROW(r.Fim(), EZOVaBoletoException);
            // Both ways of finishing a record have to make the width check, and the failed Fim
            // just before must not make the record pass here.
            EXPECT_THROW(r.FimMaiusculas(), EZOVaBoletoException);
        }
    }
}

TEST(CnabRegistro, FieldsOfEveryLengthFillAndCutByPosition)
{
    // Values from empty to longer than the widest field, across every length the copy treats apart.
    const std::string alfabeto = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The widths lie at and around 4, 8, 16, 32 and 64, where a copy done in blocks would change
    // its path.
    for (size_t largura : {1, 3, 4, 7, 8, 9, 16, 17, 33, 40, 64, 65, 80})
        for (size_t n = 0; n <= 70; ++n)
        {
            SCOPED_TRACE("largura " + std::to_string(largura) + ", valor de " + std::to_string(n));
            const std::string v = alfabeto.substr(0, n);
            const std::string cortado = v.substr(0, std::min(n, largura));
            // The filling is measured from what was really kept, so the expected text is right
            // both for short values and for values that were cut.
            const std::string resto(largura - cortado.size(), ' ');
            // Two fields and two bars. The bars matter because the total width alone would not
            // show one field a position too wide beside another a position too narrow. With width
            // 3 and the value "a" the record is "a  |  a|", 8 positions.
            TZOVaRegistroCNAB r(2 * largura + 2);
            r.Brancos(v, largura).Texto("|").BrancosEsq(v, largura).Texto("|");
            EXPECT_EQ(r.Fim(), cortado + resto + "|" + resto + cortado + "|");
            TZOVaRegistroCNAB z(largura);
            // The text form of Zeros does not ask for digits: it fills on the left and cuts on the
            // right, so "a" in 3 positions gives "00a".
            z.Zeros(v, largura);
            EXPECT_EQ(z.Fim(), std::string(largura - cortado.size(), '0') + cortado);
        }
}

// Cutting by bytes would go wrong in two ways here: "ÉABCDEFGHIJ" in 3 positions would give "ÉA",
// and "ABÇ" in 3 would end in half a letter. The last row needs two blanks before "É", where a
// count of bytes would put one.
TEST(CnabRegistro, AccentsCountWhereverTheCutFalls)
{
    struct Caso
    {
        const char *nome;
        const char *valor;
        size_t largura;
        bool esquerda;
        const char *campo;
    } casos[] = {
        {"accent past the cut", "ABCDÉ", 4, false, "ABCD"},
        {"accent first, cut after it", "ÉABCDEFGHIJ", 3, false, "ÉAB"},
        {"accent in the last position", "ABÇ", 3, false, "ABÇ"},
        {"accent in a long value", "Rua São João da Boa Vista 1000", 12, false, "Rua São João"},
        {"accent right-aligned", "É", 3, true, "  É"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaRegistroCNAB r(c.largura + 1);
        if (c.esquerda)
            r.BrancosEsq(c.valor, c.largura);
        else
            r.Brancos(c.valor, c.largura);
        // The bar directly after the field shows that the next field starts in the right place,
        // whichever side was filled.
        EXPECT_EQ(r.Texto("|").Fim(), std::string(c.campo) + "|");
    }
}

// The parts share one width and are cut as if they had been joined first: "Avenida", " " and
// "Brasil" in 10 positions give "Avenida Br". Blanks are added only after the last part, so an
// empty part takes no position, and a list without parts still gives a full blank field.
TEST(CnabRegistro, PartsFillOneFieldAsTheirJoinedText)
{
    struct Caso
    {
        const char *nome;
        // The views point at string literals, so they stay valid for as long as the table is used.
        std::initializer_list<std::string_view> partes;
        size_t largura;
        const char *campo;
    } casos[] = {
        {"address with an empty complement", {"Rua das Flores", " ", "10", " ", ""}, 20, "Rua das Flores 10   "},
        {"cut inside the second part", {"Avenida", " ", "Brasil"}, 10, "Avenida Br"},
        {"cut at a part's end", {"ABCD", "EF", "GH"}, 6, "ABCDEF"},
        {"no parts", {}, 3, "   "},
        {"accent in a later part", {"Rua", " ", "São João"}, 9, "Rua São J"},
        {"accent past the cut", {"Rua XV", " ", "Ção"}, 6, "Rua XV"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaRegistroCNAB r(c.largura + 1);
        r.Brancos(c.partes, c.largura).Texto("|");
        EXPECT_EQ(r.Fim(), std::string(c.campo) + "|");
    }
}

// Both methods drop whatever is not a digit before they measure the value, so "80010-000" fits 8
// positions. Then they differ: ZerosDigitos fills with zeros on the left and BrancosDigitos with
// blanks on the right. Too many digits are cut at the end in both, and a text without digits gives
// a field of filling alone.
TEST(CnabRegistro, DigitsOfATypedDocumentFillTheirField)
{
    struct Caso
    {
        const char *nome;
        // A std::string, not a pointer, because the last row builds its value by joining 70 dashes
        // and three digits.
        std::string valor;
        size_t largura;
        const char *zeros, *brancos;
    } casos[] = {
        {"CEP with its dash", "80010-000", 8, "80010000", "80010000"},
        {"CEP of digits alone", "80010000", 8, "80010000", "80010000"},
        {"CPF of digits alone in a wider field", "11144477735", 14, "00011144477735", "11144477735   "},
        {"one digit", "7", 2, "07", "7 "},
        {"digits alone, more than the field keeps the first", "123456789", 8, "12345678", "12345678"},
        {"a digit after a run of eight", "12345678-9", 9, "123456789", "123456789"},
        {"CNPJ with dots, bar and dash", "12.345.678/0001-95", 14, "12345678000195", "12345678000195"},
        {"CPF in a wider field", "123.456.789-09", 14, "00012345678909", "12345678909   "},
        {"more digits than the field keeps the first", "1234-5678", 4, "1234", "1234"},
        {"no digits at all", "sem número", 3, "000", "   "},
        {"empty", "", 2, "00", "  "},
        {"accents and blanks around the digits", " nº 4 5 ", 3, "045", "45 "},
        {"a text longer than a document", std::string(70, '-') + "987", 5, "00987", "987  "},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Two builders of the same width, so that each row checks both ways of filling against the
        // same value.
        TZOVaRegistroCNAB z(c.largura + 1), b(c.largura + 1);
        z.ZerosDigitos(c.valor, c.largura).Texto("|");
        b.BrancosDigitos(c.valor, c.largura).Texto("|");
        EXPECT_EQ(z.Fim(), std::string(c.zeros) + "|");
        EXPECT_EQ(b.Fim(), std::string(c.brancos) + "|");
    }
}

// The order of the rows is part of the test: a builder that reuses work from the previous date has
// to notice a new day, a null date and a new pattern. A null date is written as zeros across the
// width of its pattern.
TEST(CnabRegistro, DatesOfOneRecordAfterAnother)
{
    // Fields written one after another, each date beside the one written before it: a repeated day, another
    // day, a time of the same day, a null date and a pattern of another order.
    const TDateTime marco = EncodeDate(2024, 3, 25), virada = EncodeDate(1999, 12, 31);
    struct Caso
    {
        const char *nome;
        TDateTime data;
        const char *padrao, *campo;
    } casos[] = {
        {"first date, short year", marco, "ddmmyy", "250324"},
        {"same date, long year", marco, "ddmmyyyy", "25032024"},
        {"another date", virada, "ddmmyyyy", "31121999"},
        {"first date again", marco, "ddmmyy", "250324"},
        {"the same day with a time", EncodeDateTime(2024, 3, 25, 13, 0, 0), "ddmmyyyy", "25032024"},
        {"null date", TDateTime(), "ddmmyy", "000000"},
        {"after a null date", virada, "ddmmyy", "311299"},
        {"year first", marco, "yyyymmdd", "20240325"},
    };
    std::string esperado;
    // 56 is the sum of the pattern lengths: four of 6 positions and four of 8. A row added to the
    // table has to raise it, or Fim refuses the record.
    TZOVaRegistroCNAB r(56);
    for (const Caso &c : casos)
    {
        r.Data(c.data, c.padrao);
        esperado += c.campo;
    }
    EXPECT_EQ(r.Fim(), esperado);
    // The same rows again, each in a builder of its own, so that a date is also checked with no
    // other date written before it.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each letter of a pattern stands for one position, so its length is the width of the
        // record.
        TZOVaRegistroCNAB um(std::string_view(c.padrao).size());
        EXPECT_EQ(um.Data(c.data, c.padrao).Fim(), c.campo);
    }
}

TEST(CnabRegistro, WholeDaysReadAsTheCalendarDoes)
{
    // Every day from 1900 to 2199, the leap days of 1900 (none), 2000 and 2100 (none) among them, against the
    // general date formatter; a moment half a millisecond before midnight is written as the next day, as the
    // formatter rounds it.
    for (int dia = 2; dia <= EncodeDate(2199, 12, 31).value(); ++dia)
    {
        const TDateTime d(dia);
        TZOVaRegistroCNAB r(8);
        // ASSERT stops at the first wrong day, where EXPECT could report a failure for each of
        // some hundred thousand days.
        ASSERT_EQ(r.Data(d, "ddmmyyyy").Fim(), FormatDateTime("ddmmyyyy", d)) << "day " << dia;
    }
    // Further on, a day every 97 (which falls on every day of the month and every month), to the last day
    // the calendar holds.
    for (int dia = int(EncodeDate(2200, 1, 1).value()); dia <= EncodeDate(9999, 12, 31).value(); dia += 97)
    {
        const TDateTime d(dia);
        TZOVaRegistroCNAB r(8);
        ASSERT_EQ(r.Data(d, "ddmmyyyy").Fim(), FormatDateTime("ddmmyyyy", d)) << "day " << dia;
    }
    // Steps of 97 need not land on the last day, so it is checked by itself.
    TZOVaRegistroCNAB ultimo(8);
    EXPECT_EQ(ultimo.Data(EncodeDate(9999, 12, 31), "ddmmyyyy").Fim(), "31129999");
    // 0.0000000049 of a day is about 0.42 milliseconds, which rounds up to midnight. Dropping the
    // time instead of rounding would write 280224.
    const TDateTime quase(EncodeDate(2024, 2, 29).value() - 0.0000000049);
    TZOVaRegistroCNAB r(6);
    EXPECT_EQ(r.Data(quase, "ddmmyy").Fim(), "290224");
}

// Unlike the other numeric fields, an identifier is never cut: a shortened branch number would
// name another branch. Outer blanks and leading zeros do not count towards the width, so "0002949"
// fits 5 positions as "02949", while "123456" is refused.
TEST(CnabRegistro, IdentifiersFilledOrRefusedNamingTheField)
{
    struct Caso
    {
        const char *nome;
        const char *valor;
        size_t largura;
        const char *campo; // nullptr: refused with `erro`
        const char *erro;
    } casos[] = {
        {"digits that fit", "2949", 5, "02949", nullptr},
        {"as wide as the field", "29491", 5, "29491", nullptr},
        {"leading zeros beyond the width", "0002949", 5, "02949", nullptr},
        {"blanks around", " 2949 ", 5, "02949", nullptr},
        {"empty", "", 3, "000", nullptr},
        {"a letter", "29A9", 5, nullptr, "Agência \"29A9\" deve ter apenas dígitos"},
        {"a hyphen", "2949-1", 6, nullptr, "Agência \"2949-1\" deve ter apenas dígitos"},
        {"more digits than the field", "123456", 5, nullptr, "Agência \"123456\" não cabe nas 5 posições do campo"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaRegistroCNAB r(c.largura);
        // The null field chooses the path: rows with a field must be written, rows without one
        // must throw the exact message in erro.
        if (c.campo)
        {
            r.Identificador("Agência", c.valor, c.largura);
            EXPECT_EQ(r.Fim(), c.campo);
            continue;
        }
        try
        {
            r.Identificador("Agência", c.valor, c.largura);
            // Reached only if nothing was thrown. Without it a value wrongly accepted would pass
            // unnoticed, as the check of the message sits in the catch.
            ADD_FAILURE() << "aceitou " << c.valor;
        }
        catch (const EZOVaBoletoException &e)
        {
            // The whole message is compared, since it has to name the field and quote the value as
            // it was given. "2949-1" is as wide as its field, so it is the hyphen that refuses it
            // and not the length.
            EXPECT_STREQ(e.what(), c.erro);
        }
    }
}

// '{' follows 'z' and '@' comes before 'A' in ASCII, so they catch a letter range that is one too
// wide. The second record has accented letters, whose capitals also take two bytes in UTF-8 and
// must leave the width at 6.
TEST(CnabRegistro, UpperCaseOfAsciiAndAccentedRecords)
{
    TZOVaRegistroCNAB ascii(6);
    ascii.Texto("az{").Brancos("m@", 3);
    EXPECT_EQ(ascii.FimMaiusculas(), "AZ{M@ ");
    TZOVaRegistroCNAB acentos(6);
    acentos.Brancos("ação", 6);
    EXPECT_EQ(acentos.FimMaiusculas(), "AÇÃO  ");
}

TEST(CnabRegistro, UpperCaseOfEveryAsciiByteWhereverItFalls)
{
    // The 127 ASCII bytes after 0 to 40 blanks, so each falls at every place of a block of the upper-casing and
    // in its tail: only 'a' to 'z' change, each to its capital.
    std::string todos;
    // Starts at 1, so the zero byte is left out. The two line-break bytes are in: the builder
    // accepts them, and it is TZOVaArquivoCnab that refuses them when the record is added to a
    // file.
    for (int c = 1; c < 0x80; ++c)
        todos += char(c);
    std::string esperado = todos;
    // The expected text comes from a plain loop over one byte at a time, independent of the
    // routine under test and of the locale.
    for (char &c : esperado)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (size_t antes = 0; antes <= 40; ++antes)
    {
        SCOPED_TRACE(std::to_string(antes) + " blanks before");
        TZOVaRegistroCNAB r(antes + todos.size());
        r.Espacos(antes).Texto(todos);
        EXPECT_EQ(r.FimMaiusculas(), std::string(antes, ' ') + esperado);
    }
}

// A number that is too wide keeps its first digits, as texts do: 12345 in 3 positions gives "123",
// not "345". The sign is dropped. INT64_MIN has its own row because its magnitude,
// 9223372036854775808, does not fit in an int64_t, so a plain negation would overflow.
TEST(CnabCampos, NumbersZeroFilledKeepTheirFirstDigits)
{
    struct Caso
    {
        const char *nome;
        int64_t valor;
        size_t largura;
        const char *campo;
    } casos[] = {
        {"filled", 7, 3, "007"},
        {"exact", 123, 3, "123"},
        {"wider than the field", 12345, 3, "123"},
        {"zero", 0, 1, "0"},
        {"no width", 123, 0, ""},
        {"zero in no width", 0, 0, ""},
        {"even digits, exact", 1234, 4, "1234"},
        {"odd digits, exact", 12345, 5, "12345"},
        {"one digit over, odd", 12345, 4, "1234"},
        {"one digit over, even", 123456, 5, "12345"},
        {"two digits in one place", 10, 1, "1"},
        {"thirteen digits of cents", 1234567890123, 13, "1234567890123"},
        {"negative: its magnitude", -42, 4, "0042"},
        {"most negative", INT64_MIN, 20, "09223372036854775808"},
        {"field wider than a short block", 5, 40, "0000000000000000000000000000000000000005"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CnabZeros(c.valor, c.largura), c.campo);
        // The free function and the builder have to agree on each row. The extra position for the
        // bar also keeps the record from being empty in the rows of width 0, where the field
        // itself writes nothing.
        TZOVaRegistroCNAB r(c.largura + 1);
        r.Zeros(c.valor, c.largura).Texto("|");
        EXPECT_EQ(r.Fim(), std::string(c.campo) + "|");
    }
}

// This reader does not throw: 0 stands for a blank field, for a sign, a letter or an inner blank,
// and for more than 18 digits. A caller cannot tell these from a real zero; CnabLerNumero, tested
// below, refuses "1 2" instead.
TEST(CnabLeitura, WholeNumbersOfTextFields)
{
    struct Caso
    {
        const char *texto;
        int64_t numero;
    } casos[] = {{"09", 9},
                 {" 12 ", 12},
                 {"", 0},
                 {"   ", 0},
                 {"1a", 0},
                 {"-5", 0},
                 {"+5", 0},
                 {"1 2", 0},
                 {"999999999999999999", 999999999999999999},
                 {"1000000000000000000", 0}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(CnabNumero(c.texto), c.numero);
    }
}

TEST(CnabLeitura, BlankFieldsReadAsNothingAndUnreadableOnesAreRefused)
{
    // Positions count from 1: the number is in 1-4, the letters in 5-6, the date in 8-13 and the
    // amount in 16-22.
    const std::string linha = "0012AB 250324  1234567";
    EXPECT_EQ(CnabLerInt(linha, 1, 4), 12);
    // CnabLerInt gives back the value passed as its last argument when the field is no number, and
    // also when it starts past the end of the line, as in the next check.
    EXPECT_EQ(CnabLerInt(linha, 5, 2, -1), -1); // the paying bank's "not a number"
    EXPECT_EQ(CnabLerInt(linha, 100, 3, -1), -1);
    EXPECT_EQ(CnabLerNumero(linha, 1, 4), 12);
    EXPECT_EQ(CnabLerData(linha, 8, 6), EncodeDate(2024, 3, 25));
    EXPECT_EQ(CnabLerData("25032024", 1, 8), EncodeDate(2024, 3, 25));
    // The last two digits are the cents: 1234567 reads as 12345.67.
    EXPECT_EQ(CnabLerValor(linha, 16, 7), Currency::fromText("12345.67"));
    // Blanks and zeros: no value was sent.
    EXPECT_EQ(CnabLerData("000000", 1, 6), TDateTime());
    EXPECT_EQ(CnabLerData("      ", 1, 6), TDateTime());
    EXPECT_EQ(CnabLerValor("       ", 1, 7), Currency());
    EXPECT_EQ(CnabLerNumero("  ", 1, 2), 0);

    // Unreadable fields throw instead of reading as nothing, so a damaged amount or date is not
    // taken for one that was not sent. The dates fail for different reasons: 310299 is a day
    // February does not have, 311324 has a month 13, and the others hold a blank or a letter.
    const struct
    {
        const char *campo;
        std::function<void(std::string_view)> ler;
        const char *mensagem;
    } recusados[] = {
        {"0012AB", [](std::string_view l) { CnabLerValor(l, 1, 6); },
         "Valor ilegível nas posições 001-006: \"0012AB\""},
        {"-00150", [](std::string_view l) { CnabLerValor(l, 1, 6); }, "Valor ilegível"},
        {"1 2", [](std::string_view l) { CnabLerNumero(l, 1, 3); }, "Número ilegível nas posições 001-003"},
        {"31029900", [](std::string_view l) { CnabLerData(l, 1, 6); },
         "Data ilegível nas posições 001-006: \"310299\""},
        {"311324", [](std::string_view l) { CnabLerData(l, 1, 6); }, "Data ilegível"},
        {"25 324", [](std::string_view l) { CnabLerData(l, 1, 6); }, "Data ilegível"},
        {"2503202X", [](std::string_view l) { CnabLerData(l, 1, 8); }, "Data ilegível"},
    };
    for (const auto &r : recusados)
    {
        SCOPED_TRACE(r.campo);
        // The line needs a named string that lives through the whole check: the exception carries
        // a pointer to its start, which is compared with data() below.
        const std::string l = r.campo;
        try
        {
            r.ler(l);
            ADD_FAILURE() << "read instead of refused";
        }
        catch (const EZOVaCampoIlegivel &e)
        {
            // A search instead of an equality, because some rows give only the start of the
            // message. Where the field is quoted, it is just the positions read: "310299" out of
            // "31029900".
            EXPECT_NE(std::string(e.what()).find(r.mensagem), std::string::npos) << e.what();
            EXPECT_EQ(e.Linha, l.data()); // the driver names the line by it
        }
    }
}

// Signs without a plain letter are replaced by a look-alike, such as "×" by "x" and "÷" by "/",
// and a tab becomes a blank. In these cases one character always gives one character, so the
// positions of a record do not move.
TEST(CnabCodigoPagina, RemovesAccentsToPlainAnsi)
{
    EXPECT_EQ(CnabRemoverAcentos("JOSÉ AÇÃO ×Ø÷ß"), "JOSE ACAO x0/B");
    EXPECT_EQ(CnabRemoverAcentos("a\tb"), "a b");
    // Without removal the text keeps one Windows-1252 byte per character.
    EXPECT_EQ(CnabParaAnsi("AÇÃO"), std::string("A\xC7\xC3O"));
}

TEST(CnabArquivo, EveryAsciiByteOfARecordAnywhereIsWrittenOrRefusedAsItsText)
{
    // Each byte at the edges of the 16-byte blocks of the in-place pass and in its tail: the file gets the record
    // in upper case and CR LF; a line break inside it would split the line, and the record is refused.
    for (int c = 0; c < 0x80; ++c)
        for (size_t p : {0, 1, 15, 16, 17, 31, 383, 384, 385, 398, 399})
        {
            SCOPED_TRACE("byte " + std::to_string(c) + " at " + std::to_string(p));
            // p letters, the byte under test and 399 - p letters make 400 positions. The
            // lower-case letters around the byte show that its neighbours are raised too.
            std::string registro = std::string(p, 'a') + char(c) + std::string(399 - p, 'b');
            TZOVaRegistroCNAB r(400);
            r.Texto(registro);
            // The string already holds a line, with an accent in UTF-8. The file object must
            // append after it, leave its bytes unconverted and not count it as a record.
            std::string bytes = "cabeçalho\r\n";
            TZOVaArquivoCnab arquivo(bytes, 400);
            if (c == '\n' || c == '\r')
            {
                EXPECT_THROW(arquivo.AcrescentarMaiusculas(r), EZOVaBoletoException);
                continue;
            }
            arquivo.AcrescentarMaiusculas(r);
            for (char &ch : registro)
                if (ch >= 'a' && ch <= 'z')
                    ch = char(ch - 'a' + 'A');
            EXPECT_EQ(bytes, "cabeçalho\r\n" + registro + "\r\n");
            EXPECT_EQ(arquivo.Registros(), 1u);
        }
}

// Records reach the same bytes in three ways: as text, from a builder and through the list. They
// must come out in the order they were handed over, with one running count across all three.
TEST(CnabArquivo, RecordsAreCountedAsTheWritersNumberThem)
{
    std::string bytes;
    TZOVaArquivoCnab arquivo(bytes, 4);
    // A text of two records is one hand-over, as one line of a list; UTF-8 becomes Windows-1252.
    arquivo.Acrescentar("AAAA\r\nBBBB");
    EXPECT_EQ(arquivo.Registros(), 1u);
    TZOVaRegistroCNAB r(4);
    r.Brancos("ção", 4);
    arquivo.AcrescentarMaiusculas(r);
    EXPECT_EQ(arquivo.Registros(), 2u);
    // The list of a writer numbers the next record by its Count.
    TStringList &lista = arquivo.Lista();
    EXPECT_EQ(lista.Count(), 2u);
    lista.Add("C" + std::to_string(lista.Count() + 1) + "CC");
    lista.Add("DDDD");
    // Lines added to the list reach the bytes and the count only with Receber. Before that call
    // Registros would miss the last two.
    arquivo.Receber();
    EXPECT_EQ(arquivo.Registros(), 4u);
    // "ÇÃO" and its blank are 4 bytes here, one for each character, since the file is in
    // Windows-1252.
    EXPECT_EQ(bytes, "AAAA\r\nBBBB\r\n\xC7\xC3O \r\nC3CC\r\nDDDD\r\n");
    EXPECT_EQ(arquivo.Lista().Count(), 4u);
}

TEST(CnabArquivo, ARecordOfAnotherWidthIsRefused)
{
    // Runs one action on a fresh file of width 4 and returns the message of the refusal, or
    // "nenhuma" if there was none, so a record wrongly accepted shows up as a different text.
    const auto mensagem = [](auto &&acrescentar) {
        std::string bytes;
        TZOVaArquivoCnab arquivo(bytes, 4);
        try
        {
            acrescentar(arquivo);
        }
        catch (const EZOVaBoletoException &e)
        {
            return std::string(e.what());
        }
        return std::string("nenhuma");
    };
    // Each line of the text is measured by itself: the first has its 4 positions, and the message
    // gives the 3 of the second.
    EXPECT_EQ(mensagem([](TZOVaArquivoCnab &a) { a.Acrescentar("AAAA\r\nBBB"); }),
              "Registro de remessa com 3 posições (o layout exige 4)");
    // The builder is complete by its own width, so only the check of the file can refuse it.
    EXPECT_EQ(mensagem([](TZOVaArquivoCnab &a) {
                  TZOVaRegistroCNAB r(5); // a builder of another width than the file's
                  r.Espacos(5);
                  a.AcrescentarMaiusculas(r);
              }),
              "Registro de remessa com 5 posições (o layout exige 4)");
    // Here the builder is the one that is incomplete, and its own check answers first, with a
    // different message from that of the file.
    EXPECT_EQ(mensagem([](TZOVaArquivoCnab &a) {
                  TZOVaRegistroCNAB r(4);
                  r.Espacos(3);
                  a.AcrescentarMaiusculas(r);
              }),
              "Registro com 3 posições; o layout exige 4");
    // A list writer that adds nothing wrote one record of width 0.
    EXPECT_EQ(mensagem([](TZOVaArquivoCnab &a) {
                  a.Lista();
                  a.Receber();
              }),
              "Registro de remessa com 0 posições (o layout exige 4)");
}
