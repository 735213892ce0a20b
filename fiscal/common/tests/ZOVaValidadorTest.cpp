// Tests of the document validator and formatters against published numbers.
#include "fiscal/common/ZOVaValidador.h"

#include <gtest/gtest.h>

// Runs a table of documents through ValidarDocumento and compares the message that comes back.
// Many valid numbers stand beside a near miss of the same type, so the accepting and the refusing
// side of a rule are both held, and a refusal must come with its own text, not merely fail.
TEST(ZOVaValidador, PublishedNumbersAndChangedDigits)
{
    struct Case
    {
        const char *name;
        TZOVaValTipoDocto tipo;
        const char *doc;
        // Second text of the check, empty except in two CEP rows, where it names the state the
        // postal code must belong to: 01310-100 passes with no state, fails for RJ, and with XX
        // the state itself is reported.
        const char *complemento;
        const char *msg; // "" = valid
    };
    // Equal digits need a rule of their own: for CPF 111.111.111 the weights 10 to 2 add up to 54,
    // remainder 10 by 11, so the check digit 1 is arithmetically right, and so is the second.
    // Dropping the last digit of the GTIN-13 leaves 12 digits, an allowed length, hence the check
    // digit message, while 11 digits get the length message. The text 12ABC34501DE35 is a CNPJ but
    // no CAEPF, and a letter in a CNPJ check digit gets the length message.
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
        {"CNPJ letter in a check digit", docCNPJ, "12.ABC.345/01DE-3A", "", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"CAEPF stays numeric", docCAEPF, "12ABC34501DE35", "", "CAEPF deve ter 14 dígitos. (Apenas números)"},
        {"UF", docUF, "SP", "", ""},
        {"UF EX", docUF, "EX", "", ""},
        {"UF unknown", docUF, "XX", "", "UF inválido: XX"},
        {"PIS", docPIS, "120.5641.254-7", "", ""}, // hmm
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
        {"GTIN letters", docGTIN, "78910A0315507", "", "Código GTIN inválido, o código GTIN deve conter somente números."},
        {"GTIN prefix Brazil", docPrefixoGTIN, "7891000315507", "", ""},
        {"GTIN prefix 140", docPrefixoGTIN, "1400000000001", "", "Prefixo \"140\" do GTIN \"1400000000001\" informado inválido"},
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
        {"SUFRAMA", docSuframa, "101010105", "", ""},
        {"CNH equal digits", docCNH, "11111111111", "", "C.N.H. não deve conter números repetidos !"},
    };
    for (const auto &c : cases)
    {
        // Puts the row's name in the failure output. The trace ends with the loop body, so it does
        // not stick to the next row.
        SCOPED_TRACE(c.name);
        // An expectation, not an assertion, so one wrong row does not hide those after it. The
        // whole text counts, down to the blank before an exclamation mark.
        EXPECT_EQ(ValidarDocumento(c.tipo, c.doc, c.complemento), c.msg);
    }
}
