// ZOVaValidador.cpp - document checks by kind, state registration tables and display masks.
#include "base/ZOVaValidador.h"

#include <cstdio>
#include <vector>

#include "base/ZOVaCalcDigito.h"
#include "base/ZOVaUtil.h"

namespace
{

// Indexed directly by fTipoDocto when Validar reports an empty document, so the entries must stay
// in the order of the enum's values; a new kind needs its name at the matching position.
const char *const kNomes[] = {"CPF",
                              "CNPJ",
                              "UF",
                              "Inscrição Estadual",
                              "Número de Cheque",
                              "PIS",
                              "CEP",
                              "Número de Cartão",
                              "SUFRAMA",
                              "GTIN",
                              "Renavam",
                              "E-Mail",
                              "Carteira Nacional de Habilitação",
                              "Prefixo do Código GTIN",
                              "CAEPF",
                              "Placa"};

// The commas at both ends let validarUF search for "," + uf + ",", so the first and last entries
// match like the others and a code cannot match across two neighbours.
constexpr std::string_view kUFs =
    ",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,";

bool isDigits(std::string_view s)
{
    return StrIsNumber(s);
}

// The length test comes first, so s[0] is read only on an 11-character text. CPF and CNH use this
// to refuse numbers such as "11111111111" before their check digits are looked at.
bool equalDigits(std::string_view s)
{
    return s.size() == 11 && s.find_first_not_of(s[0]) == std::string_view::npos && s[0] >= '0' && s[0] <= '9';
}

// Every call builds its own calculator, so no weights or formula carry over from an earlier check.
// The weights, formula and document must be set before Calcular, and DigitoFinal is read after it.
int calcular(std::string_view doc, int inicial, int final, TZOVaCalcDigFormula formula)
{
    TZOVaCalcDigito c;
    c.setMultiplicadorInicial(inicial);
    c.setMultiplicadorFinal(final);
    c.setFormulaDigito(formula);
    c.setDocumento(doc);
    c.Calcular();
    return c.DigitoFinal();
}

// CNPJ check digit, weights 2..9 from the right, modulo 11; characters valued by ASCII code minus 48 so that
// digits weigh as themselves and the letters of an alphanumeric CNPJ as 17 (A) to 42 (Z).
int digitoCNPJ(std::string_view base)
{
    // For base "112223330001" the sum is 102, 102 % 11 is 3 and the digit is 8. With that 8
    // appended the sum is 120, the remainder 10 and the second digit 1, which gives the ending
    // "81".
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it)
    {
        soma += (int((unsigned char)*it) - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool isUpperAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// ----- state registration tables -------------------------------------------------------------------------------

// Weight rows, from the last character leftwards.
constexpr int kPesos[14][14] = {
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   // 1
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5},   // 2
    {2, 0, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   // 3
    {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0},   // 4
    {0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0},   // 5
    {0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 0, 0, 0},   // 6
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5},   // 7
    {0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8},   // 8
    {0, 0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},   // 9
    {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 0},   // 10
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3, 0}, // 11
    {0, 0, 0, 0, 10, 8, 7, 6, 5, 4, 3, 1, 0, 0},  // 12
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 0, 0},  // 13
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7},   // 14
};

// How one check digit is derived by calcularIE. A adds the tens of the products, B multiplies the
// sum by 10, C adds a constant, and E takes the remainder away from the modulus. D stands for
// using the remainder as it is, so no code tests for it. A, B and C exclude one another, tested in
// that order.
struct RegraDigito
{
    const char *regra = "E"; // letters A, B, C, D, E
    int modulo = 11;
    // Counted from 1, while kPesos is indexed from 0. The zeros that open a row keep the last
    // positions out of the sum: row 1 skips the check digit itself, while row 2 skips two, so that
    // X can be computed without Y.
    int linha = 1; // weight row 1..14
};

// The layout and digit rules of one registration form. The pattern must hold exactly tamanho
// tokens, because validarIE compares the document's length with tamanho and then indexes padrao by
// position. A tamanho of 0 means that there is no table for the state.
struct TabelaIE
{
    int tamanho = 0;
    // One token per position: "d" any digit, "X"/"Y" the check digits, a fixed character, "a,b,c" or "a-b".
    std::vector<std::string> padrao;
    RegraDigito x;
    bool temY = false;
    RegraDigito y;
    // Digit to use when the calculation yields 10, with digito11 doing the same for 11. Under rule
    // C digito11 also sets the constant added to the sum, so changing it there alters more than
    // the replacement.
    int digito10 = 0;
    int digito11 = 0;
};

// Pattern text such as "01ddddddX" or "1[0,1,5]ddddddX" split into tokens.
std::vector<std::string> tokens(std::string_view p)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < p.size(); ++i)
    {
        if (p[i] == '[')
        {
            // A group becomes one token without its brackets: "1[0,1,5]dX" gives "1", "0,1,5",
            // "0-9" and "X". Every "[" in a pattern needs its "]", and moving i to that bracket
            // lets the loop go on just after it.
            size_t e = p.find(']', i);
            out.emplace_back(p.substr(i + 1, e - i - 1));
            i = e;
        }
        else if (p[i] == 'd')
            out.emplace_back("0-9");
        else
            out.emplace_back(1, p[i]);
    }
    return out;
}

// L has to equal the number of tokens in padrao, where a bracket group counts as one position.
// Nothing checks this here.
TabelaIE tabela(int L, std::string_view padrao, RegraDigito x, bool temY = false, RegraDigito y = {})
{
    TabelaIE t;
    t.tamanho = L;
    t.padrao = tokens(padrao);
    t.x = x;
    t.temY = temY;
    t.y = y;
    return t;
}

// The table of a state for a cleaned document; doc may be padded here (BA, MT). EX and unknown states give L 0.
TabelaIE tabelaDaUF(const std::string &uf, std::string &doc)
{
    // Taken before BA or MT pad the document. States with two forms choose between them by this
    // length, so in AC anything other than 9 characters is held to the 13-position form.
    const size_t n = doc.size();
    if (uf == "AC")
        return n == 9 ? tabela(9, "01ddddddX", {"E", 11, 1})
                      : tabela(13, "01dddddddddXY", {"E", 11, 2}, true, {"E", 11, 1});
    if (uf == "AL")
        return tabela(9, "24ddddddX", {"BD", 11, 1});
    if (uf == "AP")
    {
        // Amapá: the constant added depends on the registration's band (SEFAZ-AP).
        TabelaIE t = tabela(9, "03ddddddX", {"CE", 11, 1});
        // Digit texts of equal length compare like numbers, which the bands rely on. The first
        // band adds 5 to the sum (5 + 4 * 0), the second adds 9 (5 + 4 * 1), and above it the
        // constant is dropped by leaving just rule E.
        if (doc < "030170010")
            t.digito11 = 0;
        else if (doc <= "030190229")
            t.digito11 = 1;
        else
            t.x.regra = "E";
        return t;
    }
    if (uf == "AM")
        return tabela(9, "ddddddddX", {"E", 11, 1});
    if (uf == "BA")
    {
        // Padding happens here whatever fAjustarTamanho says, because the modulus is chosen from
        // the second character and an eight-digit number must first move one place to the right.
        if (doc.size() < 9)
            doc = PadLeft(doc, 9, '0');
        // A second digit of 0 to 5 or 8 selects modulus 10, while 6, 7 and 9 select modulus 11.
        int m = std::string_view("0123458").find(doc.size() > 1 ? doc[1] : ' ') != std::string_view::npos ? 10 : 11;
        // The last character is X, computed first over the seven leading digits; Y then includes X.
        TabelaIE t = tabela(9, "dddddddYX", {"E", m, 2}, true, {"E", m, 3});
        // Trace for "61234557", padded to "061234557": the second digit 6 gives modulus 11. Row 2
        // sums to 92, remainder 4, so X is 7, the last character. Row 3 counts that 7 with weight
        // 2, skips Y's own place and sums to 127, remainder 6, so Y is 5.
        return t;
    }
    if (uf == "CE")
        return tabela(9, "0dddddddX", {"E", 11, 1});
    if (uf == "DF")
        return tabela(13, "07dddddddddXY", {"E", 11, 2}, true, {"E", 11, 1});
    if (uf == "ES")
        return tabela(9, "ddddddddX", {"E", 11, 1});
    if (uf == "GO")
    {
        TabelaIE t = tabela(9, "1[0,1,5]ddddddX", {"E", 11, 1});
        // Inside this band, both ends included, a calculated 10 becomes 1; elsewhere in the state
        // it becomes 0. The text comparison is numeric as long as the document has nine digits.
        if (doc >= "101031050" && doc <= "101199979")
            t.digito10 = 1;
        return t;
    }
    if (uf == "MA")
        return tabela(9, "12ddddddX", {"E", 11, 1});
    if (uf == "MT")
    {
        // Nine-digit numbers are brought to the 11-position form even when size adjustment is off.
        // Other lengths are left for validarIE to pad or refuse.
        if (doc.size() == 9)
            doc = PadLeft(doc, 11, '0');
        return tabela(11, "ddddddddddX", {"E", 11, 1});
    }
    if (uf == "MS")
        return tabela(9, "28ddddddX", {"E", 11, 1});
    // X uses modulus 10 with the tens of the products added (rule A), and Y uses modulus 11 with X
    // included. For "0623079040081" row 10 gives products totalling 50 and tens totalling 2; 52 %
    // 10 is 2, so X is 8.
    if (uf == "MG")
        return tabela(13, "dddddddddddXY", {"AE", 10, 10}, true, {"E", 11, 11});
    if (uf == "PA")
        return tabela(9, "15ddddddX", {"E", 11, 1});
    if (uf == "PB")
        return tabela(9, "16ddddddX", {"E", 11, 1});
    if (uf == "PR")
        return tabela(10, "ddddddddXY", {"E", 11, 9}, true, {"E", 11, 8});
    if (uf == "PE")
    {
        // The 14-position form turns a calculated 11 into 1, whereas the nine-position form leaves
        // digito11 at 0. Any length other than 14 falls to the shorter form.
        if (n == 14)
        {
            TabelaIE t = tabela(14, "18[1-9]ddddddddddX", {"E", 11, 7});
            t.digito11 = 1;
            return t;
        }
        return tabela(9, "dddddddXY", {"E", 11, 14}, true, {"E", 11, 7});
    }
    if (uf == "PI")
        return tabela(9, "19ddddddX", {"E", 11, 1});
    if (uf == "RJ")
        return tabela(8, "[1,7,8,9]ddddddX", {"E", 11, 8});
    // Rule B without E multiplies the sum by 10 and takes the remainder directly; a remainder of
    // 10 becomes 0. The ten-position form needs row 11 because its weights run on to 10.
    if (uf == "RN")
        return n == 9 ? tabela(9, "20ddddddX", {"BD", 11, 1}) : tabela(10, "20dddddddX", {"BD", 11, 11});
    if (uf == "RS")
        return tabela(10, "[0-4]ddddddddX", {"E", 11, 1});
    if (uf == "RO")
    {
        // Row 4 has weights for just the five digits before the check digit, so the first three
        // digits of the short form do not affect it. The long form weighs all thirteen leading
        // digits.
        TabelaIE t = n == 9 ? tabela(9, "[1-9]dddddddX", {"E", 11, 4}) : tabela(14, "dddddddddddddX", {"E", 11, 1});
        t.digito11 = 1;
        return t;
    }
    // The remainder of a division by 9 is the digit itself, so it ranges from 0 to 8 and the
    // replacements for 10 and 11 do not come into play.
    if (uf == "RR")
        return tabela(9, "24ddddddX", {"D", 9, 5});
    if (uf == "SC" || uf == "SE")
        return tabela(9, "ddddddddX", {"E", 11, 1});
    if (uf == "SP")
    {
        // Both forms have X in the fourth place from the right, so both can use row 12, whose four
        // leading zeros skip X and what follows it. The form starting with P has no second check
        // digit; its last three digits are merely required to be digits.
        if (!doc.empty() && doc[0] == 'P')
            return tabela(13, "PddddddddXddd", {"D", 11, 12});
        return tabela(12, "ddddddddXddY", {"D", 11, 12}, true, {"D", 11, 13});
    }
    // In the 11-position form row 6 gives weight 0 to the third and fourth digits, so they are
    // checked against the pattern but stay out of the sum.
    if (uf == "TO")
        return n == 11 ? tabela(11, "29[0,9][1,2,3,9]ddddddX", {"E", 11, 6}) : tabela(9, "ddddddddX", {"E", 11, 1});
    // With a size of 0 and an empty pattern, validarIE stops at its length test and does not index
    // the pattern.
    return {};
}

// Tells whether one character fits one token. X and Y are tested before the single fixed character
// because they are one letter long too and would otherwise demand a literal "X". "0,9" and "0-9"
// are both three long, so the middle character separates a list from a range.
bool confere(const std::string &token, char c)
{
    if (token == "X" || token == "Y")
        return c >= '0' && c <= '9';
    if (token.size() == 1)
        return c == token[0];
    if (token.size() == 3 && token[1] == '-')
        return c >= token[0] && c <= token[2];
    // List tokens hold one-character choices at even places with commas between them, hence the
    // step of 2.
    for (size_t i = 0; i < token.size(); i += 2)
        if (token[i] == c)
            return true;
    return false;
}

// Turns the check digit markers into "0-9" for the error message, since "X" would not tell the
// user which characters are expected.
std::string textoToken(const std::string &token)
{
    return token == "X" || token == "Y" ? "0-9" : token;
}

// Calculates a check digit over the whole document, including the check digit positions, which the
// row's zeros cancel. It returns the expected digit and leaves the comparison to validarIE.
int calcularIE(const std::string &doc, const RegraDigito &r, const TabelaIE &t)
{
    std::string_view regra = r.regra;
    const int *pesos = kPesos[r.linha - 1];
    int s = 0, q = 0;
    const size_t n = doc.size();
    for (size_t i = 0; i < n; ++i)
    {
        char c = doc[i];
        // A leading P is skipped but still occupies its position, because weights are found by
        // distance from the right end.
        if (c < '0' || c > '9')
            continue;
        size_t fromRight = n - 1 - i;
        int produto = (c - '0') * (fromRight < 14 ? pesos[fromRight] : 0);
        s += produto;
        // Sum of the tens of the products, used by rule A alone. Adding them to the sum has the
        // same effect modulo 10 as adding the digits of each product: 16 counts as 17, which ends
        // in 7 like 1 + 6.
        q += produto / 10;
    }
    if (regra.find('A') != std::string_view::npos)
        s += q;
    else if (regra.find('B') != std::string_view::npos)
        s *= 10;
    else if (regra.find('C') != std::string_view::npos)
        s += 5 + 4 * t.digito11;
    // For "120000385" in MA, row 1 gives 16 + 9 + 16 + 9 = 50. The remainder is 6 and rule E turns
    // it into 11 - 6 = 5, the last digit.
    int res = s % r.modulo;
    if (regra.find('E') != std::string_view::npos)
        res = r.modulo - res;
    // Under rule E a remainder of 0 gives the modulus itself and 1 gives one less, so modulus 11
    // can yield 11 or 10 and modulus 10 can yield 10. The table supplies the single digit that
    // replaces them.
    if (res == 10)
        res = t.digito10;
    else if (res == 11)
        res = t.digito11;
    return res;
}

// GS1 company prefixes in use (GS1 General Specifications, "GS1 prefixes"): inclusive ranges.
constexpr std::pair<int, int> kPrefixosGS1[] = {
    {0, 139},   {200, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 471}, {474, 509},
    {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601},
    {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629}, {640, 649}, {690, 709}, {729, 746},
    {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790},
    {800, 850}, {858, 860}, {865, 865}, {867, 880}, {884, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896},
    {899, 919}, {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 984}, {990, 999},
};

// Takes the number without its check digit. Weights 3 and 1 alternate from the right, so the zeros
// added on the left change nothing. For "1234567" the sum is 60; 10 - 0 gives 10, and the outer %
// 10 brings that to 0.
int digitoGTIN(std::string_view semDigito)
{
    std::string s = PadLeft(semDigito, 13, '0');
    int soma = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        int peso = ((s.size() - 1 - i) % 2 == 0) ? 3 : 1;
        soma += (s[i] - '0') * peso;
    }
    return (10 - soma % 10) % 10;
}

} // namespace

// ----- TZOVaValidador ------------------------------------------------------------------------------------------

void TZOVaValidador::setDocumento(std::string_view v)
{
    // Setting the same text again keeps the message, the calculated digits and any padding from
    // the last validation.
    if (v == fDocumento)
        return;
    fDocumento = std::string(v);
    // Until Validar runs for the new text, the message says so instead of showing the outcome of
    // the previous document.
    fMsgErro = "Função Validar não foi chamada";
    fDigitoCalculado.clear();
    // Cleaned under the kind and ignored characters in force at this moment, so set those first
    // when Formatar is to be used without Validar, which cleans again.
    fDocto = limpo();
}

// Gives the text that the checks work on. An e-mail keeps its case and punctuation; the other
// kinds lose the characters in fIgnorarChar and go to upper case, which is why "isento" later
// matches "ISENTO".
std::string TZOVaValidador::limpo() const
{
    if (fTipoDocto == docEmail)
        return Trim(fDocumento);
    std::string out;
    for (char c : fDocumento)
        if (fIgnorarChar.find(c) == std::string::npos)
            out += c;
    return Trim(UpperCase(out));
}

// PadLeft also cuts, so with fAjustarTamanho on the result has exactly len characters and a longer
// text keeps its first ones. With the setting off, the caller's length test sees the text as
// cleaned.
std::string TZOVaValidador::ajustado(size_t len) const
{
    return fAjustarTamanho ? PadLeft(fDocto, len, '0') : fDocto;
}

// Reads fDigitoCalculado, so a check must store the expected digits before it builds its message.
// The result is empty when the correct digit is not to be shown.
std::string TZOVaValidador::digitoMsg(const char *lead) const
{
    return fExibeDigitoCorreto ? std::string(lead) + fDigitoCalculado : std::string();
}

// Cleans the text, hands it to the check for its kind and reports the outcome. The checks return
// nothing: a non-empty fMsgErro is their one sign of failure, which is why it must be cleared
// first. They may also replace fDocto with its padded form, which Formatar then uses.
bool TZOVaValidador::Validar()
{
    fMsgErro.clear();
    fDigitoCalculado.clear();
    fDocto = limpo();

    // Empty text is settled here, so the checks below can take the last character of fDocto
    // without testing for it.
    if (fDocto.empty())
    {
        if (fPermiteVazio)
            return true;
        fMsgErro = std::string(kNomes[fTipoDocto]) + " não pode ser vazio.";
    }
    else
    {
        switch (fTipoDocto)
        {
        case docCPF: validarCPF(); break;
        case docCNPJ: validarCNPJ("CNPJ"); break;
        case docCAEPF: validarCNPJ("CAEPF"); break;
        case docUF: validarUF(fDocto); break;
        case docInscEst: validarIE(); break;
        case docNumCheque: validarCheque(); break;
        case docPIS: validarPIS(); break;
        case docCEP: validarCEP(); break;
        case docCartaoCredito: validarCartao(); break;
        case docSuframa: validarSuframa(); break;
        case docGTIN: validarGTIN(); break;
        case docPrefixoGTIN: validarPrefixoGTIN(); break;
        case docRenavam: validarRenavam(); break;
        case docEmail: validarEmail(); break;
        case docCNH: validarCNH(); break;
        case docPlacaMercosul: validarPlaca(); break;
        }
    }

    if (fMsgErro.empty())
        return true;
    // The handler is called before the exception is thrown, so it learns of the failure in both
    // modes; false is returned just when fRaiseExcept is off.
    if (OnMsgErro)
        OnMsgErro(fMsgErro);
    if (fRaiseExcept)
        throw EZOVaValidadorException(fMsgErro);
    return false;
}

void TZOVaValidador::validarCPF()
{
    fDocto = ajustado(11);
    if (fDocto.size() != 11 || !isDigits(fDocto))
    {
        fMsgErro = "CPF deve ter 11 dígitos. (Apenas números)";
        return;
    }
    // Numbers made of one repeated digit satisfy the CPF check digit arithmetic, so they have to
    // be refused separately.
    if (equalDigits(fDocto))
    {
        fMsgErro = "CPF inválido !";
        return;
    }
    std::string base = fDocto.substr(0, 9);
    int d1 = calcular(base, 2, 11, frModulo11);
    // The second digit covers the first calculated one, not the one typed, so an error in the
    // first typed digit does not distort the pair shown in the message.
    int d2 = calcular(base + char('0' + d1), 2, 11, frModulo11);
    fDigitoCalculado = std::to_string(d1) + std::to_string(d2);
    if (fDigitoCalculado != fDocto.substr(9, 2))
        fMsgErro = "CPF inválido." + digitoMsg(".. Dígito calculado: ");
}

void TZOVaValidador::validarCNPJ(const char *nome)
{
    fDocto = ajustado(14);
    bool forma = fDocto.size() == 14;
    // Twelve places may hold digits or capital letters, but the two check digits must be numeric.
    // Starting from the length result keeps the loop from indexing a text of another size.
    for (size_t i = 0; forma && i < 14; ++i)
        forma = i < 12 ? isUpperAlnum(fDocto[i]) : (fDocto[i] >= '0' && fDocto[i] <= '9');
    // The alphanumeric form is a CNPJ novelty; a CAEPF stays numeric.
    if (!forma || (fTipoDocto == docCAEPF && !isDigits(fDocto)))
    {
        fMsgErro = std::string(nome) + " deve ter 14 dígitos. (Apenas números)";
        return;
    }
    // Fourteen zeros sum to 0 and so yield the check digits "00"; without this test they would be
    // accepted.
    if (fDocto == "00000000000000")
    {
        fMsgErro = std::string(nome) + " inválido.";
        return;
    }
    std::string base = fDocto.substr(0, 12);
    int d1 = digitoCNPJ(base);
    int d2 = digitoCNPJ(base + char('0' + d1));
    fDigitoCalculado = std::to_string(d1) + std::to_string(d2);
    if (fDigitoCalculado != fDocto.substr(12, 2))
        fMsgErro = std::string(nome) + " inválido." + digitoMsg(".. Digito calculado: ");
}

void TZOVaValidador::validarUF(const std::string &uf)
{
    // The length test is needed because a longer text such as "AC,AL" would also be found in the
    // list.
    if (uf.size() != 2 || kUFs.find("," + uf + ",") == std::string_view::npos)
        fMsgErro = "UF inválido: " + uf;
}

void TZOVaValidador::validarCheque()
{
    if (!isDigits(fDocto))
    {
        fMsgErro = "Digite apenas os números do Cheque";
        return;
    }
    int d = calcular(std::string_view(fDocto).substr(0, fDocto.size() - 1), 2, 9, frModulo11);
    fDigitoCalculado = std::to_string(d);
    if (fDocto.back() != char('0' + d))
        fMsgErro = "Número de Cheque inválido." + digitoMsg(".. Dígito correto: ");
}

void TZOVaValidador::validarPIS()
{
    fDocto = ajustado(11);
    if (fDocto.size() != 11 || !isDigits(fDocto))
    {
        fMsgErro = "PIS deve ter 11 dígitos. (Apenas números)";
        return;
    }
    int d = calcular(std::string_view(fDocto).substr(0, 10), 2, 9, frModulo10PIS);
    fDigitoCalculado = std::to_string(d);
    if (fDocto[10] != char('0' + d))
        fMsgErro = "PIS inválido." + digitoMsg(".. Dígito calculado: ");
}

void TZOVaValidador::validarCEP()
{
    // Correios' postal code bands per state.
    struct Faixa
    {
        const char *uf;
        const char *de;
        const char *ate;
    };
    static constexpr Faixa kFaixas[] = {
        {"SP", "01000000", "19999999"}, {"RJ", "20000000", "28999999"}, {"ES", "29000000", "29999999"},
        {"MG", "30000000", "39999999"}, {"BA", "40000000", "48999999"}, {"SE", "49000000", "49999999"},
        {"PE", "50000000", "56999999"}, {"AL", "57000000", "57999999"}, {"PB", "58000000", "58999999"},
        {"RN", "59000000", "59999999"}, {"CE", "60000000", "63999999"}, {"PI", "64000000", "64999999"},
        {"MA", "65000000", "65999999"}, {"PA", "66000000", "68899999"}, {"AP", "68900000", "68999999"},
        {"AM", "69000000", "69299999"}, {"AM", "69400000", "69899999"}, {"RR", "69300000", "69399999"},
        {"AC", "69900000", "69999999"}, {"DF", "70000000", "72799999"}, {"DF", "73000000", "73699999"},
        {"GO", "72800000", "72999999"}, {"GO", "73700000", "76799999"}, {"TO", "77000000", "77999999"},
        {"MT", "78000000", "78899999"}, {"RO", "76800000", "76999999"}, {"MS", "79000000", "79999999"},
        {"PR", "80000000", "87999999"}, {"SC", "88000000", "89999999"}, {"RS", "90000000", "99999999"},
    };
    // The band comparison below works on texts, so the number must have its eight digits, leading
    // zero included: "1310100" becomes "01310100".
    if (fAjustarTamanho)
        fDocto = PadLeft(Trim(fDocto), 8, '0');
    if (fDocto.size() != 8 || !isDigits(fDocto))
    {
        fMsgErro = "CEP deve ter 8 dígitos. (Apenas números)";
        return;
    }
    // The state is optional. When given, it must be a known code and the number has to lie in one
    // of its own bands; when empty, a match in any band will do.
    std::string uf = Trim(fComplemento);
    if (!uf.empty())
    {
        validarUF(uf);
        if (!fMsgErro.empty())
            return;
    }
    // Both sides have eight digits, so text order is numeric order, and band ends are included.
    // "69350000" passes with no state or with RR but fails for AM, whose two bands lie on either
    // side. States with several bands have one entry per band.
    for (const auto &f : kFaixas)
        if ((uf.empty() || uf == f.uf) && fDocto >= f.de && fDocto <= f.ate)
            return;
    fMsgErro = uf.empty() ? "CEP inválido !" : "CEP inválido para " + uf + " !";
}

void TZOVaValidador::validarCartao()
{
    if (!isDigits(fDocto))
    {
        fMsgErro = "Cartão deve ter apenas Números";
        return;
    }
    // Luhn (ISO/IEC 7812-1, annex B).
    int d = calcular(std::string_view(fDocto).substr(0, fDocto.size() - 1), 2, 1, frModulo10);
    fDigitoCalculado = std::to_string(d);
    if (fDocto.back() != char('0' + d))
        fMsgErro = "Numero do Cartão Inválido." + digitoMsg(".. Dígito calculado: ");
}

void TZOVaValidador::validarSuframa()
{
    if (fDocto.size() < 9 || !isDigits(fDocto))
    {
        fMsgErro = "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
        return;
    }
    // The ninth digit is checked against the first eight; any digits beyond the ninth take no
    // part.
    int d = calcular(std::string_view(fDocto).substr(0, 8), 2, 9, frModulo11);
    fDigitoCalculado = std::to_string(d);
    if (fDocto[8] != char('0' + d))
        fMsgErro = "Número SUFRAMA inválido." + digitoMsg(" Dígito calculado: ");
}

void TZOVaValidador::validarGTIN()
{
    if (!isDigits(fDocto))
    {
        fMsgErro = "Código GTIN inválido, o código GTIN deve conter somente números.";
        return;
    }
    size_t n = fDocto.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
    {
        fMsgErro = "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
        return;
    }
    // The check digit is the last one in all four lengths, and digitoGTIN weighs from the right,
    // so one calculation serves them all.
    int d = digitoGTIN(std::string_view(fDocto).substr(0, n - 1));
    fDigitoCalculado = std::to_string(d);
    if (fDocto.back() != char('0' + d))
        fMsgErro = "Código GTIN inválido." + digitoMsg(" Dígito calculado: ");
}

void TZOVaValidador::validarPrefixoGTIN()
{
    // The prefix is looked at only after the length and check digit have passed, and a failure
    // there keeps its own message.
    validarGTIN();
    if (!fMsgErro.empty())
        return;
    std::string s = PadLeft(Trim(fDocumento), 14, '0');
    // In 14 places a GTIN-8 has six leading zeros and its prefix starts at index 6; for longer
    // codes it starts at index 1, after the first digit of the 14. "12345670" becomes
    // "00000012345670" and gives 123, while a 13-digit code starting with 789 gives 789.
    int prefixo = StrToIntDef(s.substr(0, 6), 0) != 0 ? StrToIntDef(s.substr(1, 3), 0) : StrToIntDef(s.substr(6, 3), 0);
    if (prefixo == 0)
    {
        fMsgErro = "Prefixo do código GTIN inválido!";
        return;
    }
    for (const auto &[de, ate] : kPrefixosGS1)
        if (prefixo >= de && prefixo <= ate)
            return;
    fMsgErro = "Prefixo \"" + std::to_string(prefixo) + "\" do GTIN \"" + fDocumento + "\" informado inválido";
}

void TZOVaValidador::validarRenavam()
{
    fDocto = ajustado(11);
    if (fDocto.size() != 11 || !isDigits(fDocto))
    {
        fMsgErro = "RENAVAM deve ter 11 dígitos. (Apenas números)";
        return;
    }
    static constexpr int kPesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += (fDocto[i] - '0') * kPesos[i];
    // Multiplying by 10 before the remainder amounts to taking 11 minus the remainder. For
    // "0000000001" the sum is 2 and 20 % 11 is 9, so the full number ends in 9. A result of 10,
    // which comes from a remainder of 1, becomes 0.
    int d = (soma * 10) % 11;
    if (d == 10)
        d = 0;
    fDigitoCalculado = std::to_string(d);
    if (fDocto[10] != char('0' + d))
        fMsgErro = "RENAVAM inválido." + digitoMsg(".. Dígito calculado: ");
}

void TZOVaValidador::validarEmail()
{
    // Checked on the text as typed. No length floor and "+" allowed: "a@b.com" and plus-addressing are valid
    // addresses (RFC 5321, section 4.1.2).
    const std::string &e = fDocumento;
    // Exactly one "@" and at least one dot are required, which also rules out an empty text before
    // front and back are read below.
    bool ok = std::count(e.begin(), e.end(), '@') == 1 && e.find('.') != std::string::npos &&
              e.find("..") == std::string::npos;
    if (ok)
    {
        char first = e.front(), last = e.back();
        size_t at = e.find('@');
        // Dots may not open or close the address or touch the "@", and the last condition asks for
        // a dot after the "@", so "a.b@c" is refused.
        ok = first != '.' && first != '@' && last != '.' && last != '@' && at > 0 && e[at - 1] != '.' &&
             at + 1 < e.size() && e[at + 1] != '.' && e.find('.', at) != std::string::npos;
    }
    if (ok)
    {
        // Held as strings because accented letters take more than one byte in UTF-8 and cannot be
        // compared as a single char. The blank also refuses spaces around the address, since the
        // text checked here is not trimmed.
        static const char *const kProibidos[] = {
            " ", "à", "â", "ê", "ô", "û", "ã", "õ", "á", "é", "í", "ó", "ú", "ç", "ü", "ñ", "ý",  "À", "Â", "Ê",
            "Ô", "Û", "Ã", "Õ", "Á", "É", "Í", "Ó", "Ú", "Ç", "Ü", "Ñ", "Ý", "*", ";", ":", "\\", "|", "#", "$",
            "%", "&", "§", "!", "(", ")", "]", "[", "{", "}", "<", ">", "˜", "ˆ", "´", "ª", "º",  "¹", "²", "³"};
        for (const char *p : kProibidos)
            if (e.find(p) != std::string::npos)
                ok = false;
    }
    if (!ok)
        fMsgErro = "e-mail inválido!";
}

void TZOVaValidador::validarCNH()
{
    // No padding is applied for this kind, even with fAjustarTamanho on: all 11 digits must be
    // present.
    if (fDocto.size() != 11 || !isDigits(fDocto))
    {
        fMsgErro = "C.N.H. deve ter 11 dígitos. (Apenas números)";
        return;
    }
    if (equalDigits(fDocto))
    {
        fMsgErro = "C.N.H. não deve conter números repetidos !";
        return;
    }
    // Both sums run over the same nine digits, one with weights 9 down to 1 and the other with 1
    // up to 9. For "123456789" they are 165 and 285, with remainders 0 and 10, so the check digits
    // are "00".
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 9; ++i)
    {
        s1 += (fDocto[i] - '0') * (9 - i);
        s2 += (fDocto[i] - '0') * (i + 1);
    }
    int d1 = s1 % 11, correcao = 0;
    // A first remainder of 10 is written as 0 and also lowers the second result by 2, so the two
    // digits cannot be calculated independently.
    if (d1 == 10)
    {
        d1 = 0;
        correcao = -2;
    }
    int t = s2 % 11 + correcao;
    // The correction can make the value negative: a second remainder of 1 gives -1, which wraps to
    // 10 and then becomes 0 below.
    if (t < 0)
        t += 11;
    int d2 = t > 9 ? 0 : t;
    fDigitoCalculado = std::to_string(d1) + std::to_string(d2);
    if (fDigitoCalculado != fDocto.substr(9, 2))
        fMsgErro = "C.N.H. Inválida !!";
}

void TZOVaValidador::validarPlaca()
{
    // Only length and character class are tested, not the place of letters and digits, so
    // "ABC1234" and "ABC1D23" both pass.
    if (fDocto.size() != 7 || !StrIsAlphaNum(fDocto))
        fMsgErro = "Placa deve ter 7 dígitos. (Somente letras e números)";
}

void TZOVaValidador::validarIE()
{
    // An exempt registration is accepted before the state is asked for, so it needs no
    // Complemento.
    if (fDocto == "ISENTO")
        return;
    const std::string uf = Trim(fComplemento);
    if (uf.empty())
    {
        fMsgErro = "Informe a UF no campo Complemento";
        return;
    }
    validarUF(uf);
    if (!fMsgErro.empty())
        return;
    std::string doc = fDocto;
    // One leading P is let through for any state at this point; the pattern comparison later
    // refuses it where the form expects a digit.
    bool chars = doc.size() > 1 && ((doc[0] >= '0' && doc[0] <= '9') || doc[0] == 'P') &&
                 isDigits(std::string_view(doc).substr(1));
    if (!chars)
    {
        fMsgErro = "Caracteres inválidos na Inscrição Estadual";
        return;
    }
    TabelaIE t = tabelaDaUF(uf, doc);
    // Must come after tabelaDaUF, which picks between forms by the length typed; padding first
    // would make that choice meaningless.
    if (fAjustarTamanho && t.tamanho > 0)
        doc = PadLeft(doc, size_t(t.tamanho), '0');
    // Stored even if a later test fails, so Formatar sees the padded registration.
    fDocto = doc;

    std::string msg;
    char buf[160];
    // Guards the loop below, which reads one pattern token for each character of the document.
    if (t.tamanho < 1 || int(doc.size()) != t.tamanho)
    {
        std::snprintf(buf, sizeof buf,
                      "Tamanho inválido: Esperado %d caracteres, mas foram digitados somente %d caracteres.", t.tamanho,
                      int(doc.size()));
        msg = buf;
    }
    int valorX = -1, valorY = -1;
    // Stops at the first character that does not fit, and picks up the typed check digits wherever
    // the pattern places them, since their position and order differ by state.
    for (size_t i = 0; msg.empty() && i < doc.size(); ++i)
    {
        if (!confere(t.padrao[i], doc[i]))
        {
            std::snprintf(buf, sizeof buf, "Dígito %d deveria ser %s ", int(i + 1), textoToken(t.padrao[i]).c_str());
            msg = buf;
        }
        else if (t.padrao[i] == "X")
            valorX = doc[i] - '0';
        else if (t.padrao[i] == "Y")
            valorY = doc[i] - '0';
    }
    if (msg.empty())
    {
        int r = calcularIE(doc, t.x, t);
        fDigitoCalculado = std::to_string(r);
        // Y is calculated only once X has proved right, so the digit reported is the first one
        // that fails. After success with two digits, fDigitoCalculado holds just Y.
        if (r != valorX)
            msg = "Dígito verificador inválido." + digitoMsg(".. Calculado: ");
        else if (t.temY)
        {
            r = calcularIE(doc, t.y, t);
            fDigitoCalculado = std::to_string(r);
            if (r != valorY)
                msg = "Dígito verificador inválido." + digitoMsg(".. Calculado: ");
        }
    }
    if (!msg.empty())
        fMsgErro = "Insc.Estadual inválida para " + uf + " " + msg;
}

// Works on fDocto as last cleaned by setDocumento or left by Validar, not on the typed text. Kinds
// without a mask return it unchanged.
std::string TZOVaValidador::Formatar() const
{
    switch (fTipoDocto)
    {
    case docCPF: return FormatarCPF(fDocto);
    case docCNPJ: return FormatarCNPJ(fDocto);
    case docInscEst: return FormatarIE(fDocto, fComplemento);
    case docNumCheque: return FormatarCheque(fDocto);
    case docPIS: return FormatarPIS(fDocto);
    case docCEP: return FormatarCEP(fDocto);
    case docSuframa: return FormatarSUFRAMA(fDocto);
    case docCAEPF: return FormatarCAEPF(fDocto);
    case docPlacaMercosul: return FormatarPlaca(fDocto);
    default: return fDocto;
    }
}

// ----- routines ------------------------------------------------------------------------------------------------

std::string ValidarDocumento(TZOVaValTipoDocto TipoDocto, std::string_view Documento, std::string_view Complemento)
{
    // A validator of its own for each call, so nothing is shared between callers. The result is
    // the error message, and an empty text means that the document was accepted.
    TZOVaValidador v;
    v.setTipoDocto(TipoDocto);
    v.setDocumento(Documento);
    v.setComplemento(Complemento);
    v.Validar();
    return v.MsgErro();
}

std::string ValidarCPF(std::string_view Documento)
{
    return ValidarDocumento(docCPF, Documento);
}

std::string ValidarCNPJ(std::string_view Documento)
{
    return ValidarDocumento(docCNPJ, Documento);
}

std::string ValidarIE(std::string_view IE, std::string_view UF)
{
    return ValidarDocumento(docInscEst, IE, UF);
}

std::string ValidarGTIN(std::string_view GTIN)
{
    return ValidarDocumento(docGTIN, GTIN);
}

std::string ValidarPrefixoGTIN(std::string_view GTIN)
{
    return ValidarDocumento(docPrefixoGTIN, GTIN);
}

std::string ValidarCNPJouCPF(std::string_view Documento)
{
    // Letters are counted as well, because a CNPJ may contain them; counting digits alone could
    // take such a CNPJ for a CPF.
    return OnlyAlphaNum(Documento).size() > 11 ? ValidarCNPJ(Documento) : ValidarCPF(Documento);
}

namespace
{
// The letters and digits of s (upper case), left-padded with "0" to len or cut to the first len characters.
std::string alnumPad(std::string_view s, size_t len)
{
    return PadLeft(UpperCase(OnlyAlphaNum(s)), len, '0');
}
} // namespace

std::string FormatarCPF(std::string_view s)
{
    // Padding or cutting to 11 makes sure the substr calls stay within the text, so an empty input
    // gives "000.000.000-00".
    std::string d = PadLeft(OnlyNumber(s), 11, '0');
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

std::string FormatarCNPJ(std::string_view s)
{
    std::string d = alnumPad(s, 14);
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

std::string FormatarCAEPF(std::string_view s)
{
    std::string d = PadLeft(OnlyNumber(s), 14, '0');
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "/" + d.substr(9, 3) + "-" + d.substr(12, 2);
}

std::string FormatarCNPJouCPF(std::string_view s)
{
    std::string d = UpperCase(OnlyAlphaNum(s));
    // Returns an empty text here, since the CPF mask would otherwise show a row of zeros.
    if (d.empty())
        return {};
    return d.size() == 14 ? FormatarCNPJ(d) : FormatarCPF(d);
}

std::string FormatarPlaca(std::string_view s)
{
    // Filled on the right, because a plate is read from its start; a short one gets blanks after
    // it. "abc1d23" becomes "ABC-1D23".
    std::string p = PadRight(UpperCase(Trim(s)), 7, ' ');
    return p.substr(0, 3) + "-" + p.substr(3, 4);
}

std::string FormatarCheque(std::string_view s)
{
    std::string c = PadLeft(Trim(s), 7, '0');
    return c.substr(0, 6) + "-" + c.substr(6, 1);
}

std::string FormatarPIS(std::string_view s)
{
    std::string p = PadLeft(Trim(s), 11, '0');
    return p.substr(0, 2) + "." + p.substr(2, 5) + "." + p.substr(7, 3) + "." + p.substr(10, 1);
}

std::string FormatarCEP(std::string_view s)
{
    std::string d = OnlyNumber(s);
    // Four digits or fewer are taken as the five-digit prefix without its leading zeros, and a
    // prefix gets "000" after it: "1310" becomes "01310-000". Six or seven digits have lost
    // leading zeros instead, so "1310100" becomes "01310-100".
    if (d.size() < 5)
        d = PadLeft(d, 5, '0');
    d = d.size() == 5 ? PadRight(d, 8, '0') : PadLeft(d, 8, '0');
    return d.substr(0, 5) + "-" + d.substr(5, 3);
}

std::string FormatarCEP(int cep)
{
    // An int cannot hold a leading zero; the text version puts it back.
    return FormatarCEP(std::to_string(cep));
}

std::string FormatarSUFRAMA(std::string_view s)
{
    return std::string(s);
}

// Chooses the mask by state, and by the length of IE where a state has two forms. Pass IE without
// punctuation, or the length will select the wrong form. The number of "*" matters as much as the
// separators, because FormatarMascaraNumerica pads or drops characters on the left to fit it.
std::string MascaraIE(std::string_view IE, std::string_view UF)
{
    const std::string uf = UpperCase(UF);
    const size_t n = IE.size();
    auto is = [&](std::initializer_list<const char *> ufs) {
        for (const char *u : ufs)
            if (uf == u)
                return true;
        return false;
    };
    if (uf == "AC")
        return "**.***.***/***-**";
    if (is({"AL", "AP", "ES", "MA", "PI"}))
        return "*********";
    if (is({"AM", "GO", "MS", "SE"}))
        return "**.***.***-*";
    if (uf == "BA")
        return "*******-**";
    if (is({"CE", "PB", "RR"}))
        return "********-*";
    if (uf == "DF")
        return "***********-**";
    if (uf == "MT")
        return "**********-*";
    if (uf == "MG")
        return "***.***.***/****";
    if (uf == "PA")
        return "**-******-*";
    if (uf == "PR")
        return "***.*****-**";
    if (uf == "PE")
        return n < 10 ? "*******-**" : "**.*.***.*******-*";
    if (uf == "RJ")
        return "**.***.**-*";
    if (uf == "RN")
        return n < 10 ? "**.***.***-*" : "**.*.***.***-*";
    if (uf == "RS")
        return "***/*******";
    if (uf == "RO")
        return n < 14 ? "***.*****-*" : "*************-*";
    if (uf == "SC")
        return "***.***.***";
    if (uf == "SP")
        return n > 1 && IE[0] == 'P' ? "*-********.*/***" : "***.***.***.***";
    if (uf == "TO")
        return n == 11 ? "**.**.******-*" : "**.***.***-*";
    // For an unknown state there is one "*" per character, so the value comes through unchanged.
    return std::string(n, '*');
}

std::string FormatarIE(std::string_view IE, std::string_view UF)
{
    if (UpperCase(Trim(IE)) == "ISENTO")
        return std::string(IE);
    // Punctuation goes before the mask is chosen, because MascaraIE decides by length and by a
    // leading P.
    std::string v = OnlyAlphaNum(IE);
    return FormatarMascaraNumerica(v, MascaraIE(v, UF));
}

std::string FormatarMascaraNumerica(std::string_view valor, std::string_view mascara)
{
    std::string v = Trim(valor);
    std::string out(mascara);
    // Filled from the right: once the value runs out, the remaining places get "0", and characters
    // left over at its start are dropped. "12345" on "****-****" gives "0001-2345".
    int j = int(v.size()) - 1;
    for (int i = int(out.size()) - 1; i >= 0; --i)
        if (out[size_t(i)] == '*')
            out[size_t(i)] = j >= 0 ? v[size_t(j--)] : '0';
    return out;
}

std::string FormatarFone(std::string_view fone, std::string_view DDD)
{
    std::string d = OnlyNumber(fone);
    // Remembered before the zeros are stripped, because numbers of the 0800 kind are recognised by
    // it further down.
    bool comecaZero = !d.empty() && d[0] == '0';
    size_t nz = d.find_first_not_of('0');
    // Drops the leading zeros, such as a trunk zero before the area code. A number made up of
    // zeros becomes "0" and then returns an empty text.
    d = nz == std::string::npos ? (d.empty() ? d : std::string("0")) : d.substr(nz);
    if (d.empty() || d == "0")
        return {};
    // Nine digits or fewer are a number without an area code, so the first two characters of DDD
    // go in front when it is given.
    if (d.size() <= 9 && !DDD.empty())
        d = std::string(DDD.substr(0, 2)) + d;
    if (d.size() > 12)
    {
        // More than 12 digits means a country code in front, and a zero may follow it:
        // "55011987654321" becomes "5511987654321", shown as "+55(11)98765-4321". The search
        // starts at index 2 so that the country code is kept.
        size_t k = d.find_first_not_of('0', 2);
        d = d.substr(0, 2) + (k == std::string::npos ? std::string() : d.substr(k));
    }
    std::string mask;
    switch (d.size())
    {
    case 9: mask = "*****-****"; break;
    // "08001234567" arrives here as "8001234567". The mask has 11 places, one more than the digits
    // left, so the filler "0" restores the zero stripped earlier: "0800-123-4567".
    case 10: mask = comecaZero && d.substr(1, 2) == "00" ? "****-***-****" : "(**)****-****"; break;
    case 11: mask = "(**)*****-****"; break;
    case 12: mask = "+**(**)****-****"; break;
    default: mask = d.size() <= 8 ? "****-****" : "+**(**)*****-****"; break;
    }
    return FormatarMascaraNumerica(d, mask);
}
