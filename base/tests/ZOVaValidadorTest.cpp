// Tests of the document validator and formatters against published numbers.
#include "base/ZOVaValidador.h"

#include <gtest/gtest.h>

TEST(ZOVaValidador, PublishedNumbersAndChangedDigits)
{
    struct Case
    {
        const char *name;
        TZOVaValTipoDocto tipo;
        const char *doc;
        // Meaning depends on the type; for a CEP it is the state the code must belong to. When
        // empty, that comparison is skipped: 01310-100 passes alone and fails for RJ.
        const char *complemento;
        const char *msg; // "" = valid
    };
    // Some rows pass the check-digit arithmetic and need a rule of their own. For 111.111.111-11
    // the sums are 54 and 65, both leaving 10, so both digits come out as 1 and match. The
    // all-zero CNPJ matches in the same way. In the alphanumeric CNPJ a letter weighs its ASCII
    // code less 48, so A is 17: the first twelve characters of 12ABC34501DE35 sum to 459,
    // remainder 8, digit 3. The last two positions must stay numeric. GTIN 789100031550 has an
    // accepted length, so it fails on its digit.
    const Case cases[] = {
        // Receita Federal examples.
        {"CPF", docCPF, "529.982.247-25", "", ""},
        {"CPF changed digit", docCPF, "529.982.247-24", "", "CPF inválido."},
        {"CPF equal digits", docCPF, "111.111.111-11", "", "CPF inválido !"},
        {"CPF empty", docCPF, "", "", "CPF não pode ser vazio."},
        {"CPF short", docCPF, "5299822472", "", "CPF deve ter 11 dígitos. (Apenas números)"},
        {"CNPJ", docCNPJ, "11.222.333/0001-81", "", ""},
        {"CNPJ of the NF-e manual", docCNPJ, "99999090910270", "", ""},
        {"CNPJ changed digit", docCNPJ, "11.222.333/0001-82", "", "CNPJ inválido."},
        {"CNPJ zeros", docCNPJ, "00000000000000", "", "CNPJ inválido."},
        {"CNPJ 13 digits", docCNPJ, "1222333000181", "", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        // Alphanumeric CNPJ, Receita Federal's published example.
        {"CNPJ alphanumeric", docCNPJ, "12.ABC.345/01DE-35", "", ""},
        {"CNPJ alphanumeric lower case", docCNPJ, "12.abc.345/01de-35", "", ""},
        {"CNPJ alphanumeric changed letter", docCNPJ, "12.ABD.345/01DE-35", "", "CNPJ inválido."},
        {"CNPJ letter in a check digit", docCNPJ, "12.ABC.345/01DE-3A", "",
         "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"CAEPF stays numeric", docCAEPF, "12ABC34501DE35", "", "CAEPF deve ter 14 dígitos. (Apenas números)"},
        {"UF", docUF, "SP", "", ""},
        {"UF EX", docUF, "EX", "", ""},
        {"UF unknown", docUF, "XX", "", "UF inválido: XX"},
        {"PIS (Caixa rule, weights 3,2,9..2)", docPIS, "120.33600.69-8", "", ""},
        {"PIS changed digit", docPIS, "120.33600.69-7", "", "PIS inválido."},
        {"card Luhn", docCartaoCredito, "4111111111111111", "", ""},
        {"card changed digit", docCartaoCredito, "4111111111111112", "", "Numero do Cartão Inválido."},
        // GS1 examples.
        {"GTIN-13", docGTIN, "7891000315507", "", ""},
        {"GTIN-8", docGTIN, "96385074", "", ""},
        {"GTIN-12", docGTIN, "036000291452", "", ""},
        {"GTIN-14", docGTIN, "17891000315504", "", ""},
        {"GTIN changed digit", docGTIN, "7891000315508", "", "Código GTIN inválido."},
        {"GTIN length", docGTIN, "789100031550", "", "Código GTIN inválido."},
        {"GTIN bad length", docGTIN, "78910003155", "",
         "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        {"GTIN letters", docGTIN, "78910A0315507", "",
         "Código GTIN inválido, o código GTIN deve conter somente números."},
        {"GTIN prefix Brazil", docPrefixoGTIN, "7891000315507", "", ""},
        {"GTIN prefix 140", docPrefixoGTIN, "1400000000007", "",
         "Prefixo \"140\" do GTIN \"1400000000007\" informado inválido"},
        {"CEP in SP", docCEP, "01310-100", "", ""},
        {"CEP in SP given RJ", docCEP, "01310-100", "RJ", "CEP inválido para RJ !"},
        {"CEP with bad UF", docCEP, "01310-100", "XX", "UF inválido: XX"},
        {"CEP short", docCEP, "0131010", "", "CEP deve ter 8 dígitos. (Apenas números)"},
        {"e-mail short valid", docEmail, "a@b.com", "", ""},
        {"e-mail plus addressing", docEmail, "joao+nfe@loja.com.br", "", ""},
        {"e-mail blank", docEmail, "joao silva@loja.com", "", "e-mail inválido!"},
        {"e-mail accent", docEmail, "joão@loja.com", "", "e-mail inválido!"},
        {"e-mail two ats", docEmail, "a@b@c.com", "", "e-mail inválido!"},
        {"e-mail dot after at", docEmail, "a@.com", "", "e-mail inválido!"},
        {"e-mail no dot in domain", docEmail, "a.b@com", "", "e-mail inválido!"},
        {"plate", docPlacaMercosul, "ABC1D23", "", ""},
        {"plate short", docPlacaMercosul, "ABC12", "", "Placa deve ter 7 dígitos. (Somente letras e números)"},
        {"RENAVAM", docRenavam, "00639884962", "", ""},
        {"RENAVAM changed digit", docRenavam, "00639884963", "", "RENAVAM inválido."},
        {"SUFRAMA", docSuframa, "200123459", "", ""},
        {"SUFRAMA changed digit", docSuframa, "200123458", "", "Número SUFRAMA inválido."},
        {"CNH equal digits", docCNH, "11111111111", "", "C.N.H. não deve conter números repetidos !"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The result is the message itself, with an empty string meaning valid, so one comparison
        // covers both the verdict and the wording.
        EXPECT_EQ(ValidarDocumento(c.tipo, c.doc, c.complemento), c.msg);
    }
}

TEST(ZOVaValidador, StateRegistrationOfEveryState)
{
    // One valid registration per state (the states' published examples, as SINTEGRA lists them; for AM, MS and
    // PB the digit was computed apart with those states' plain modulo-11 rule) and the same number with its last
    // digit changed.
    struct Case
    {
        // Selects the state's rule and is also repeated in the error message checked below.
        const char *uf;
        const char *valida;
        const char *invalida;
    };
    // Punctuation is ignored, so each state's usual form can be given. Two traces: AL 24000004
    // under weights 9 down to 2 sums to 58, remainder 3, digit 8. SP has check digits in the ninth
    // and twelfth places; for the last, 11004249011 under weights 3, 2, 10, 9 down to 2 sums to
    // 125, remainder 4, digit 4. Changing the last digit therefore leaves SP's first check digit
    // correct and tests the second.
    const Case cases[] = {
        {"AC", "01.004.823/001-12", "01.004.823/001-13"},
        {"AL", "240000048", "240000049"},
        {"AP", "030123459", "030123458"},
        {"AM", "04.341.315-3", "04.341.315-4"},
        {"BA", "123456-63", "123456-64"},
        {"CE", "06000001-5", "06000001-6"},
        {"DF", "07300001001-09", "07300001001-08"},
        {"ES", "99999999-0", "99999999-1"},
        {"GO", "10.987.654-7", "10.987.654-8"},
        {"MA", "12000038-5", "12000038-6"},
        {"MT", "0013000001-9", "0013000001-8"},
        {"MS", "28.340.583-0", "28.340.583-1"},
        {"MG", "062.307.904/0081", "062.307.904/0082"},
        {"PA", "15-999999-5", "15-999999-6"},
        {"PB", "16.000.001-7", "16.000.001-8"},
        {"PR", "123.45678-50", "123.45678-51"},
        {"PE", "0321418-40", "0321418-41"},
        {"PI", "19.301.656-7", "19.301.656-8"},
        {"RJ", "99.999.99-3", "99.999.99-4"},
        {"RN", "20.040.040-1", "20.040.040-2"},
        {"RS", "224/3658792", "224/3658793"},
        {"RO", "0000000062521-3", "0000000062521-4"},
        {"RR", "24006628-1", "24006628-2"},
        {"SC", "251.040.852", "251.040.853"},
        {"SP", "110.042.490.114", "110.042.490.115"},
        {"SE", "27123456-3", "27123456-4"},
        {"TO", "29.01.022783-6", "29.01.022783-7"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(ValidarIE(c.valida, c.uf), "");
        std::string msg = ValidarIE(c.invalida, c.uf);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. The rest of the message is left open because it varies with the rule that failed;
        // the full text is printed on a mismatch.
        EXPECT_EQ(msg.rfind(std::string("Insc.Estadual inválida para ") + c.uf + " ", 0), 0u) << msg;
    }
}

TEST(ZOVaValidador, StateRegistrationRules)
{
    struct Case
    {
        const char *name;
        const char *ie;
        const char *uf;
        const char *msg;
    };
    // The checks come in order: exemption is accepted before a state is asked for, then the state,
    // the characters, the length and fixed digits. The state must be in capitals here. EX is a
    // known state code but has no registration rule, so its expected length is 0. SP's rural form
    // is P and twelve digits: 01100424 under weights 1, 3, 4, 5, 6, 7, 8, 10 sums to 91, remainder
    // 3, the digit before the slash. Messages about a fixed digit end in a blank, which the
    // comparison includes.
    const Case cases[] = {
        {"exempt without state", "isento", "", ""},
        {"no state", "123", "", "Informe a UF no campo Complemento"},
        {"lower-case state", "110042490114", "sp", "UF inválido: sp"},
        {"letters", "12A45", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"one character", "1", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"SP rural producer", "P-01100424.3/002", "SP", ""},
        {"SP rural short", "P0110042430", "SP",
         "Insc.Estadual inválida para SP Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 11 "
         "caracteres."},
        {"AL wrong second digit", "250000048", "AL", "Insc.Estadual inválida para AL Dígito 2 deveria ser 4 "},
        {"AM too long", "0434131501", "AM",
         "Insc.Estadual inválida para AM Tamanho inválido: Esperado 9 caracteres, mas foram digitados somente 10 "
         "caracteres."},
        {"GO second digit set", "12.987.654-7", "GO", "Insc.Estadual inválida para GO Dígito 2 deveria ser 0,1,5 "},
        {"EX has no table", "123", "EX",
         "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 3 "
         "caracteres."},
        {"BA eight digits padded", "612345-57", "BA", ""},
        {"PE old form", "18.1.001.0000004-9", "PE", ""},
        {"RN ten digits", "20.0.040.040-0", "RN", ""},
        {"RO old form", "101.62521-3", "RO", ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidarIE(c.ie, c.uf), c.msg);
    }
    TZOVaValidador v;
    v.setTipoDocto(docInscEst);
    v.setComplemento("MG");
    // Adds the calculated digit to the message; the table above runs without it.
    v.setExibeDigitoCorreto(true);
    // The valid number ends in 0081. Here the last digit but one is changed from 8 to 9, so the
    // message must give 8 as the calculated digit.
    v.setDocumento("062.307.904/0091");
    // Until Validar runs, the message says so; an empty one would read as a valid document.
    EXPECT_EQ(v.MsgErro(), "Função Validar não foi chamada");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "Insc.Estadual inválida para MG Dígito verificador inválido... Calculado: 8");
}

TEST(ZOVaValidador, ComponentOptions)
{
    TZOVaValidador v;
    v.setTipoDocto(docCNPJ);
    v.setDocumento("1222333000181");
    EXPECT_FALSE(v.Validar());
    // Missing digits are filled with zeros on the left up to the length of the document type.
    v.setAjustarTamanho(true);
    EXPECT_FALSE(v.Validar()); // 01222333000181 has other check digits
    // Filled up to 00000000000191: the 1 in twelfth place weighs 2, leaving 2 and giving 9. Then 9
    // x 2 + 1 x 3 is 21, which leaves 10 and gives 1, so 91 is right.
    v.setDocumento("191");     // Banco do Brasil's CNPJ 00.000.000/0001-91
    EXPECT_TRUE(v.Validar());
    // Formatting applies the same filling, so the three typed digits come out as a complete
    // number.
    EXPECT_EQ(v.Formatar(), "00.000.000/0001-91");
    v.setAjustarTamanho(false);
    v.setExibeDigitoCorreto(true);
    v.setDocumento("11.222.333/0001-00");
    std::string avisado;
    // The handler stores the message in a local variable by reference, so that variable has to
    // exist whenever Validar is called on v.
    v.OnMsgErro = [&](const std::string &m) { avisado = m; };
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(avisado, "CNPJ inválido... Digito calculado: 81");
    // Both check digits are kept as one text, although the document was typed with 00, so a caller
    // can offer the correction without reading the message.
    EXPECT_EQ(v.DigitoCalculado(), "81");
    // From here on a failed validation throws instead of returning false.
    v.setRaiseExcept(true);
    EXPECT_THROW(v.Validar(), EZOVaValidadorException);
    // Allows an empty document, which is otherwise an error. Exceptions are still switched on, so
    // the true result below also shows that none was raised.
    v.setPermiteVazio(true);
    v.setDocumento("");
    EXPECT_TRUE(v.Validar());
    EXPECT_EQ(ValidarCNPJouCPF("52998224725"), "");
    // The number of characters decides the type: eleven is checked as a CPF, while these twelve
    // fall under the CNPJ rule, as the message shows.
    EXPECT_EQ(ValidarCNPJouCPF("112223330001"), "CNPJ deve ter 14 dígitos. (Apenas números)");
}

TEST(ZOVaValidador, Formatting)
{
    struct Case
    {
        const char *name;
        // Filled while the table is being built, so every formatter has already run before the
        // loop starts and the row names reported there cover the comparison, not the call.
        std::string got;
        const char *expected;
    };
    // Formatting does not validate: the CPF with ten digits gets a leading zero though it is then
    // another number. A short CEP is taken as the first five digits, so "7654" becomes 07654 and
    // then gains the suffix 000, while the integer 1310100 gets back the zero a number cannot
    // keep. Mask places are filled from the right, so "123" in four places gives 01-23. Unlike
    // ValidarIE, FormatarIE accepts the state in lower case, and an unknown state returns the text
    // unchanged. A phone of zeros alone counts as empty.
    const Case cases[] = {
        {"CPF", FormatarCPF("52998224725"), "529.982.247-25"},
        {"CPF padded", FormatarCPF("2998224725"), "029.982.247-25"},
        {"CNPJ", FormatarCNPJ("11222333000181"), "11.222.333/0001-81"},
        {"CNPJ alphanumeric", FormatarCNPJ("12abc34501de35"), "12.ABC.345/01DE-35"},
        {"CAEPF", FormatarCAEPF("12345678901234"), "123.456.789/012-34"},
        {"CNPJ or CPF 14", FormatarCNPJouCPF("11222333000181"), "11.222.333/0001-81"},
        {"CNPJ or CPF 11", FormatarCNPJouCPF("52998224725"), "529.982.247-25"},
        {"CNPJ or CPF empty", FormatarCNPJouCPF(""), ""},
        {"plate", FormatarPlaca(" abc1d23 "), "ABC-1D23"},
        {"cheque", FormatarCheque("12345"), "001234-5"},
        {"PIS", FormatarPIS("12033600698"), "12.03360.069.8"},
        {"CEP five digits", FormatarCEP("76543"), "76543-000"},
        {"CEP four digits", FormatarCEP("7654"), "07654-000"},
        {"CEP full", FormatarCEP("01310100"), "01310-100"},
        {"CEP integer", FormatarCEP(1310100), "01310-100"},
        {"IE exempt", FormatarIE("isento", "SP"), "isento"},
        {"IE SP", FormatarIE("110042490114", "SP"), "110.042.490.114"},
        {"IE SP rural", FormatarIE("P011004243002", "sp"), "P-01100424.3/002"},
        {"IE MG", FormatarIE("0623079040081", "MG"), "062.307.904/0081"},
        {"IE unknown state", FormatarIE("1234", "XX"), "1234"},
        {"mask fills zeros", FormatarMascaraNumerica("123", "**-**"), "01-23"},
        {"phone with area code", FormatarFone("3333 4444", "11"), "(11)3333-4444"},
        {"toll-free", FormatarFone("0800 123 4567"), "0800-123-4567"},
        {"mobile", FormatarFone("(11) 98765-4321"), "(11)98765-4321"},
        {"empty phone", FormatarFone("000"), ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}
