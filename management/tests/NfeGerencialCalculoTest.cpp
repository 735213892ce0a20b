// The NF-e editor's item rules: the ICMS panel table and the columns it empties, the IPI, PIS and COFINS field
// rules, the automatic tax values, the document totals and the DIFAL recompute over the delivered rate tables.
#include "issuing/unNfeGerencialCalculo.h"

#include "core/schema/SchemaCatalogue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>
#include <sstream>

namespace
{
// Runs the item rules through tables of literal cases, with C turning amounts written as text into
// Currency so that the expected cents are exact. The panel tests build a mask with PaineisIcms and
// compare it with one spelled in letters; the column tests pass such a mask on to
// ColunasIcmsALimpar and check the names it returns against the built-in schema. The contribution
// tests spell field states as five-letter strings in the same way. The DIFAL tests read the seed
// rows of the schema catalogue into rate and share tables, then hand them to CalculaDifal with a
// sample sale. The tests share nothing but constant tables and helpers that return fresh values,
// so they may run in any order.
Currency C(const char *t)
{
    return Currency::fromText(t);
}

// ---------------------------------------------------------------------------------------------------------------
// The panel table in the letters of the editor's layout: left group M R B A V FB FA FV D P DF C, right group
// MS MV RS BS AS VS FS DS RET.
TPaineisIcms Letras(const std::string &letras)
{
    // Built once, on the first call. Some keys begin with another key (D, DF and DS), so the
    // letters must be split on blanks and can't be read character by character.
    static const std::map<std::string, TPainelIcms> nomes = {
        {"M", TPainelIcms::piModalidadeBC},    {"R", TPainelIcms::piReducaoBC},      {"B", TPainelIcms::piBaseBC},
        {"A", TPainelIcms::piAliquota},        {"V", TPainelIcms::piValor},          {"FB", TPainelIcms::piBaseFCP},
        {"FA", TPainelIcms::piAliquotaFCP},    {"FV", TPainelIcms::piValorFCP},      {"D", TPainelIcms::piDesoneracao},
        {"P", TPainelIcms::piIcmsOperacao},    {"DF", TPainelIcms::piDiferimento},   {"C", TPainelIcms::piCredito},
        {"MS", TPainelIcms::piModalidadeBCST}, {"MV", TPainelIcms::piMargemST},      {"RS", TPainelIcms::piReducaoBCST},
        {"BS", TPainelIcms::piBaseST},         {"AS", TPainelIcms::piAliquotaST},    {"VS", TPainelIcms::piValorST},
        {"FS", TPainelIcms::piFcpST},          {"DS", TPainelIcms::piDesoneracaoST}, {"RET", TPainelIcms::piRetido},
    };
    TPaineisIcms r;
    // Stream extraction skips any run of blanks, so an empty text, or one with a blank at either
    // end, adds no empty letter. A code with neither group arrives as a single blank and gives the
    // empty mask.
    std::istringstream in(letras);
    for (std::string l; in >> l;)
    {
        // An unknown letter fails the running test but doesn't stop it; the mask then simply lacks
        // that panel, and the comparison in the caller will usually fail as well.
        const auto it = nomes.find(l);
        if (it == nomes.end())
            ADD_FAILURE() << "unknown panel letter " << l;
        else
            r = r | TPaineisIcms{it->second};
    }
    return r;
}

// One code under one regime, with the panels expected in the left and right groups. An empty text
// means the whole group is hidden, which the test also uses as its expected answer for grupoIcms
// and grupoIcmsST.
struct CasoPainel
{
    TRegimeIcms regime;
    const char *codigo;
    const char *esquerda;
    const char *direita;
};

// The right group without the relief panel DS, shared by CST 10 and CSOSN 201, 202, 203 and 900.
// CST 30, 70 and 90 are written out in full since they show DS, and 70 leaves out FS.
constexpr const char *kST = "MS MV RS BS AS VS FS";

// Small differences between neighbouring rows are deliberate expectations: CST 00 shows the FCP
// rate and value without the FCP base, while CST 10 shows all three; CST 20 shows the relief panel
// on the left, while 70 shows it on the right.
const CasoPainel kCasosPainel[] = {
    {TRegimeIcms::riNormal, "00", "M B A V FA FV", ""},
    {TRegimeIcms::riNormal, "10", "M B A V FB FA FV", kST},
    {TRegimeIcms::riNormal, "20", "M R B A V FB FA FV D", ""},
    {TRegimeIcms::riNormal, "30", "", "MS MV RS BS AS VS FS DS"},
    {TRegimeIcms::riNormal, "40", "D", ""},
    {TRegimeIcms::riNormal, "41", "D", ""},
    {TRegimeIcms::riNormal, "50", "D", ""},
    {TRegimeIcms::riNormal, "51", "M R B A V FB FA FV P DF", ""},
    {TRegimeIcms::riNormal, "60", "", "RET"},
    {TRegimeIcms::riNormal, "70", "M R B A V FB FA FV", "MS MV RS BS AS VS DS"},
    {TRegimeIcms::riNormal, "90", "M B A V FB FA FV", "MS MV RS BS AS VS FS DS"},
    {TRegimeIcms::riSimples, "101", "C", ""},
    {TRegimeIcms::riSimples, "102", "", ""},
    {TRegimeIcms::riSimples, "103", "", ""},
    {TRegimeIcms::riSimples, "300", "", ""},
    {TRegimeIcms::riSimples, "400", "", ""},
    {TRegimeIcms::riSimples, "201", "C", kST},
    {TRegimeIcms::riSimples, "202", "", kST},
    {TRegimeIcms::riSimples, "203", "", kST},
    {TRegimeIcms::riSimples, "500", "", "RET"},
    {TRegimeIcms::riSimples, "900", "C M R B A V", kST},
};

TEST(PaineisIcms, EachCodeShowsItsPanelsAndGroups)
{
    for (const CasoPainel &c : kCasosPainel)
    {
        SCOPED_TRACE(c.codigo);
        const TPaineisIcms p = PaineisIcms(c.regime, c.codigo);
        // The blank between the two texts keeps the last left letter apart from the first right
        // one; for CST 10 "FV" and "MS" would otherwise read as the unknown letter "FVMS".
        EXPECT_EQ(p, Letras(std::string(c.esquerda) + " " + c.direita));
        // A group must be visible exactly when its text isn't empty. For CST 60 the left text is
        // empty and the right one is "RET", so grupoIcms is false and grupoIcmsST is true.
        EXPECT_EQ(p.grupoIcms(), *c.esquerda != '\0');
        EXPECT_EQ(p.grupoIcmsST(), *c.direita != '\0');
        // These three panels have no letter in Letras, so no row can ask for them. The loop states
        // outright that none of the listed codes shows them; their columns therefore belong to
        // those emptied under each of these codes.
        for (TPainelIcms nunca :
             {TPainelIcms::piBCOperacaoPropria, TPainelIcms::piAliquotaConsumidorFinal, TPainelIcms::piUfST})
            EXPECT_FALSE(p.mostra(nunca));
    }
}

TEST(PaineisIcms, CodesOfTheOtherRegimeOrUnknownShowNothing)
{
    // Besides codes that belong to the other regime, the list holds an empty code, "4", which is
    // only the start of a valid one, and "40 41", which joins two. The lookup must match the whole
    // code and never a part of it.
    const std::pair<TRegimeIcms, const char *> casos[] = {
        {TRegimeIcms::riNormal, "101"}, {TRegimeIcms::riNormal, "900"},   {TRegimeIcms::riSimples, "00"},
        {TRegimeIcms::riSimples, "10"}, {TRegimeIcms::riNormal, "99"},    {TRegimeIcms::riNormal, ""},
        {TRegimeIcms::riNormal, "4"},   {TRegimeIcms::riNormal, "40 41"}, {TRegimeIcms::riSimples, "20"},
    };
    for (const auto &[regime, codigo] : casos)
    {
        SCOPED_TRACE(codigo);
        const TPaineisIcms p = PaineisIcms(regime, codigo);
        EXPECT_EQ(p, TPaineisIcms{});
        EXPECT_FALSE(p.grupoIcms());
        EXPECT_FALSE(p.grupoIcmsST());
    }
}

// The constexpr table answers at compile time, as the window's switch on the code may use it.
static_assert(PaineisIcms(TRegimeIcms::riNormal, "60").mostra(TPainelIcms::piRetido));
// The withheld panel counts towards the right group, so CST 60 leaves the left one hidden. This
// also requires grupoIcms itself to be usable in a constant expression.
static_assert(!PaineisIcms(TRegimeIcms::riNormal, "60").grupoIcms());

// ---------------------------------------------------------------------------------------------------------------
// Columns emptied by a panel rule

std::set<std::string> Nomes(const std::vector<TColunaIcms> &colunas)
{
    // The set ignores order and drops repeats, so a comparison of names alone can't notice a
    // column listed twice; the caller compares the two sizes for that.
    std::set<std::string> r;
    for (const TColunaIcms &c : colunas)
        r.insert(std::string(c.nome));
    return r;
}

// Every value column that some panel edits, as the layout lists them.
const std::set<std::string> kTodasColunas = {
    "predbc",    "vbc",        "picms",    "vicms",   "vbcfcp",      "pfcp",     "vfcp",        "vicmsdeson",
    "vicmsop",   "pdif",       "vicmsdif", "pcredsn", "vcredicmssn", "pmvast",   "predbcst",    "vbcst",
    "picmsst",   "vicmsst",    "vbcfcpst", "pfcpst",  "vfcpst",      "vbcstret", "vbcfcpstret", "pfcpstret",
    "vfcpstret", "vicmsstret", "pbcop",    "pst",     "ufst",
};

// Takes the set by value, so the shared full list stays whole for the next case. Erasing a name
// that isn't in the set does nothing: a misspelled name leaves its column in the expected result,
// and the comparison then shows it.
std::set<std::string> Menos(std::set<std::string> de, std::initializer_list<const char *> tirar)
{
    for (const char *t : tirar)
        de.erase(t);
    return de;
}

TEST(ColunasIcmsALimpar, HiddenPanelsLoseTheirValues)
{
    // The expected set is written as the full list less the columns that must survive, so a case
    // names what the code keeps. A column added to kTodasColunas is thereby expected to be emptied
    // in all cases that don't name it.
    struct Caso
    {
        const char *nome;
        TRegimeIcms regime;
        const char *codigo;
        std::set<std::string> esperado;
    };
    const Caso casos[] = {
        // From 10 to 00: every ST value and the FCP base go.
        {"CST 00", TRegimeIcms::riNormal, "00", Menos(kTodasColunas, {"vbc", "picms", "vicms", "pfcp", "vfcp"})},
        {"CSOSN 102 empties everything", TRegimeIcms::riSimples, "102", kTodasColunas},
        {"CST 60 keeps the withheld set", TRegimeIcms::riNormal, "60",
         Menos(kTodasColunas, {"vbcstret", "vbcfcpstret", "pfcpstret", "vfcpstret", "vicmsstret"})},
        // The relief value sits in both groups: CST 30 shows it on the right only and must keep it.
        {"CST 30 keeps the relief value", TRegimeIcms::riNormal, "30",
         Menos(kTodasColunas,
               {"pmvast", "predbcst", "vbcst", "picmsst", "vicmsst", "vbcfcpst", "pfcpst", "vfcpst", "vicmsdeson"})},
        {"CSOSN 900", TRegimeIcms::riSimples, "900",
         Menos(kTodasColunas, {"pcredsn", "vcredicmssn", "predbc", "vbc", "picms", "vicms", "pmvast", "predbcst",
                               "vbcst", "picmsst", "vicmsst", "vbcfcpst", "pfcpst", "vfcpst"})},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The columns follow from the panel mask alone; regime and code play no part beyond
        // PaineisIcms. That is why a column that two panels share must be kept as soon as one of
        // them is visible.
        const std::vector<TColunaIcms> colunas = ColunasIcmsALimpar(PaineisIcms(c.regime, c.codigo));
        EXPECT_EQ(Nomes(colunas), c.esperado);
        EXPECT_EQ(Nomes(colunas).size(), colunas.size()) << "a column listed twice";
        // Comparing the flag with the name test checks both directions: ufst must be marked as
        // text, and no other column may be.
        for (const TColunaIcms &col : colunas)
            EXPECT_EQ(col.texto, col.nome == "ufst") << col.nome;
    }
}

// Every column a rule empties exists in the stored ICMS table, with the type its kind says.
TEST(ColunasIcmsALimpar, NamesAreColumnsOfTheIcmsTable)
{
    // The pointer is dereferenced below, so a missing table has to end the test here instead of
    // merely being recorded.
    const TSchemaTable *icms = TSchemaCatalogue::builtIn().table(QStringLiteral("nfe_det_prod_icms"));
    ASSERT_NE(icms, nullptr);
    // An empty mask hides all panels, so the rule returns its complete list, and the schema check
    // below covers each column it can ever name.
    const std::vector<TColunaIcms> colunas = ColunasIcmsALimpar(TPaineisIcms{});
    EXPECT_EQ(Nomes(colunas), kTodasColunas);
    for (const TColunaIcms &c : colunas)
    {
        SCOPED_TRACE(std::string(c.nome));
        // The name is handed over with its length, so it doesn't have to end in a null character.
        const TSchemaColumn *col = icms->column(QString::fromUtf8(c.nome.data(), qsizetype(c.nome.size())));
        // Ends the test at the first column the table lacks, because the next check reads through
        // the pointer.
        ASSERT_NE(col, nullptr);
        // Only the start of the type text is compared, so a length or precision written after it
        // doesn't matter. A column must be varchar exactly when the rule marks it as text, and the
        // others must be numeric.
        EXPECT_EQ(col->type.startsWith(QLatin1String("varchar")), c.texto) << col->type.toStdString();
        if (!c.texto)
        {
            EXPECT_TRUE(col->type.startsWith(QLatin1String("numeric"))) << col->type.toStdString();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// IPI

TEST(Ipi, CalculationTypeFollowsTheCst)
{
    for (const char *cst : {"00", "01", "02", "03", "04", "05", "52", "53", "54", "55"})
        EXPECT_FALSE(TipoCalculoIpiHabilitado(cst)) << cst;
    // An empty CST counts as enabled, so the calculation type can be chosen before a code is.
    for (const char *cst : {"49", "50", "51", "99", ""})
        EXPECT_TRUE(TipoCalculoIpiHabilitado(cst)) << cst;
}

TEST(Ipi, CalculationTypeEnablesItsFields)
{
    // The five flags are positional. Percentage turns on the first pair and money the second,
    // never both; the last flag is on with either type and off when no type is chosen.
    EXPECT_EQ(CamposIpi(TTipoCalculo::tcPercentual), (TCamposIpi{true, true, false, false, true}));
    EXPECT_EQ(CamposIpi(TTipoCalculo::tcValor), (TCamposIpi{false, false, true, true, true}));
    EXPECT_EQ(CamposIpi(TTipoCalculo::tcNenhum), (TCamposIpi{false, false, false, false, false}));
}

// ---------------------------------------------------------------------------------------------------------------
// PIS and COFINS

using enum TEstadoCampo;
// Five states as letters in the order base, percentage, amount rate, quantity, value: h enabled, d disabled,
// H enabled and emptied, D disabled and emptied, - unchanged.
TCamposContribuicao Campos(const char *s)
{
    // Maps one letter to a state. Case carries the meaning: a capital also empties the field, a
    // small letter leaves its content. Any character other than the four letters reads as
    // unchanged.
    const auto um = [](char c) {
        switch (c)
        {
        case 'h': return ecHabilitado;
        case 'd': return ecDesabilitado;
        case 'H': return ecHabilitadoVazio;
        case 'D': return ecDesabilitadoVazio;
        default: return ecInalterado;
        }
    };
    // Reads exactly five positions without looking at the length, so the text must hold at least
    // five characters.
    return {um(s[0]), um(s[1]), um(s[2]), um(s[3]), um(s[4])};
}

TEST(Contribuicao, CstRule)
{
    // The first pair of expectations is for the main row, its calculation type and then its five
    // fields; the second pair is the same for the ST row. editaST is expected to be true for CST
    // 05 alone among these cases.
    struct Caso
    {
        TContribuicao tributo;
        const char *cst;
        TEstadoCampo tipo;
        const char *campos;
        TEstadoCampo tipoST;
        const char *camposST;
        bool editaST;
    };
    const auto P = TContribuicao::tcPis;
    const auto F = TContribuicao::tcCofins;
    // PIS and COFINS share most rows but not all. Under 01 the value field is enabled for both,
    // yet COFINS also empties it (H against h). Under 49 all five fields are disabled for both,
    // yet PIS also empties the base (D against d). Codes such as 57 and 68, and the empty code,
    // must leave both rows as they are, which is different from disabling them.
    const Caso casos[] = {
        {P, "05", ecDesabilitadoVazio, "DDDDD", ecHabilitado, "ddddd", true},
        {F, "05", ecDesabilitadoVazio, "DDDDD", ecHabilitado, "ddddd", true},
        {P, "01", ecDesabilitadoVazio, "hhDDh", ecDesabilitado, "DDDDD", false},
        {P, "02", ecDesabilitadoVazio, "hhDDh", ecDesabilitado, "DDDDD", false},
        {F, "01", ecDesabilitadoVazio, "hhDDH", ecDesabilitado, "DDDDD", false},
        {P, "03", ecDesabilitadoVazio, "DDhhh", ecDesabilitado, "DDDDD", false},
        {F, "03", ecDesabilitadoVazio, "DDhhh", ecDesabilitado, "DDDDD", false},
        {P, "04", ecDesabilitadoVazio, "DDDDD", ecDesabilitado, "DDDDD", false},
        {F, "09", ecDesabilitadoVazio, "DDDDD", ecDesabilitado, "DDDDD", false},
        {P, "49", ecHabilitado, "Ddddd", ecHabilitado, "ddddd", false},
        {P, "75", ecHabilitado, "Ddddd", ecHabilitado, "ddddd", false},
        {F, "49", ecHabilitado, "ddddd", ecHabilitado, "ddddd", false},
        {F, "60", ecHabilitado, "ddddd", ecHabilitado, "ddddd", false},
        {F, "99", ecHabilitado, "ddddd", ecHabilitado, "ddddd", false},
        {P, "98", ecHabilitado, "Ddddd", ecHabilitado, "ddddd", false},
        {P, "57", ecInalterado, "-----", ecInalterado, "-----", false},
        {F, "68", ecInalterado, "-----", ecInalterado, "-----", false},
        {P, "", ecInalterado, "-----", ecInalterado, "-----", false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.tributo == P ? "PIS " : "COFINS ") + c.cst);
        const TRegraCstContribuicao r = RegraCstContribuicao(c.tributo, c.cst);
        EXPECT_EQ(r.tipoCalculo, c.tipo);
        EXPECT_EQ(r.campos, Campos(c.campos));
        EXPECT_EQ(r.tipoCalculoST, c.tipoST);
        EXPECT_EQ(r.camposST, Campos(c.camposST));
        EXPECT_EQ(r.editaLinhaST, c.editaST);
    }
}

TEST(Contribuicao, CalculationTypeRule)
{
    // st tells which row's calculation type was changed, and campos holds the expected states of
    // that same row. tipoST and camposST are the side effect on the ST row when the main row
    // changed, so they stay unchanged in the cases where st is true.
    struct Caso
    {
        const char *nome;
        TContribuicao tributo;
        bool st;
        TTipoCalculo tipo;
        const char *cst;
        const char *campos;
        TEstadoCampo tipoST;
        const char *camposST;
    };
    const auto P = TContribuicao::tcPis;
    const auto F = TContribuicao::tcCofins;
    const auto pc = TTipoCalculo::tcPercentual;
    const auto vl = TTipoCalculo::tcValor;
    const auto nn = TTipoCalculo::tcNenhum;
    // The CST decides which choice counts: under 05 a choice in the main row has no effect, while
    // one in the ST row does. A blank choice also splits the two taxes, since PIS leaves the
    // fields alone and COFINS empties them.
    const Caso casos[] = {
        {"PIS percentage", P, false, pc, "49", "hhDDh", ecInalterado, "-----"},
        {"PIS money", P, false, vl, "49", "DDhhh", ecInalterado, "-----"},
        {"PIS blank changes nothing", P, false, nn, "49", "-----", ecInalterado, "-----"},
        {"COFINS percentage also shuts ST", F, false, pc, "49", "hhDDh", ecDesabilitado, "DDDDD"},
        {"COFINS money also shuts ST", F, false, vl, "49", "DDhhh", ecDesabilitado, "DDDDD"},
        {"COFINS blank empties both rows", F, false, nn, "49", "DDDDD", ecInalterado, "DDDDD"},
        {"main choice under 05 does nothing", P, false, pc, "05", "-----", ecInalterado, "-----"},
        {"COFINS main choice under 05 does nothing", F, false, vl, "05", "-----", ecInalterado, "-----"},
        {"PIS ST percentage under 05", P, true, pc, "05", "hhDDh", ecInalterado, "-----"},
        {"PIS ST money", P, true, vl, "05", "DDhhh", ecInalterado, "-----"},
        {"PIS ST blank", P, true, nn, "05", "-----", ecInalterado, "-----"},
        {"COFINS ST money", F, true, vl, "05", "DDhhh", ecInalterado, "-----"},
        {"COFINS ST blank empties the ST row", F, true, nn, "05", "DDDDD", ecInalterado, "-----"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TRegraTipoCalculo r = RegraTipoCalculoContribuicao(c.tributo, c.st, c.tipo, c.cst);
        EXPECT_EQ(r.campos, Campos(c.campos));
        EXPECT_EQ(r.tipoCalculoST, c.tipoST);
        EXPECT_EQ(r.camposST, Campos(c.camposST));
    }
}

TEST(Contribuicao, StoredRowShowsItsCalculationType)
{
    // The first flag wins when both are set. With neither set the answer is no value at all, which
    // is distinct from tcNenhum, so a caller has to test the result before using it.
    EXPECT_EQ(TipoCalculoDaLinha(true, true), TTipoCalculo::tcPercentual);
    EXPECT_EQ(TipoCalculoDaLinha(true, false), TTipoCalculo::tcPercentual);
    EXPECT_EQ(TipoCalculoDaLinha(false, true), TTipoCalculo::tcValor);
    EXPECT_EQ(TipoCalculoDaLinha(false, false), std::nullopt);
}

// ---------------------------------------------------------------------------------------------------------------
// Automatic values

TEST(Automatico, OwnIcms)
{
    // The typed amounts are what the editor holds before the calculation. Some are expected back
    // untouched, so the cases type figures such as 7.77 and 9.99 that no calculation here would
    // produce by chance.
    struct Caso
    {
        const char *nome;
        const char *vprod, *predbc, *vbc, *picms, *vicms; // typed
        const char *vbcEsperado, *vicmsEsperado;
    };
    // The reduction replaces the base only when both it and the gross value are above zero: 100.00
    // less 10 % gives 90.00, but with a gross value of 0 the typed 40.00 stays. The tax then uses
    // the resulting base, so 40.00 at 12 % gives 4.80. In the last case, rounding 0.00495 to 0.005
    // first would end in 0.01; the exact product goes to 0.00 and still replaces the typed 9.99.
    const Caso casos[] = {
        {"reduction 33.33 on 100.00", "100.00", "33.33", "0", "0", "0", "66.67", "0"},
        {"reduced base then the rate: 66.67 x 18 % = 12.0006", "100.00", "33.33", "0", "18", "0", "66.67", "12.00"},
        {"no reduction keeps the typed base", "100.00", "0", "50.00", "10", "0", "50.00", "5.00"},
        {"rate 0 keeps the typed ICMS", "100.00", "10", "0", "0", "7.77", "90.00", "7.77"},
        {"gross value 0 keeps the typed base", "0", "10", "40.00", "12", "0", "40.00", "4.80"},
        {"half a cent goes up: 0.25 x 2 % = 0.005", "0.25", "0", "0.25", "2", "0", "0.25", "0.01"},
        {"no double rounding: 0.25 x 1.98 % = 0.00495", "0.25", "0", "0.25", "1.98", "9.99", "0.25", "0.00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The braces fill the argument by position: reduction, base, rate, value. The struct above
        // lists its typed amounts in the same order.
        const TIcmsProprio r = CalculaIcmsAutomatico(C(c.vprod), {C(c.predbc), C(c.vbc), C(c.picms), C(c.vicms)});
        EXPECT_EQ(r.vbc, C(c.vbcEsperado)) << r.vbc.toText(4);
        EXPECT_EQ(r.vicms, C(c.vicmsEsperado)) << r.vicms.toText(4);
        // The reduction and the rate are inputs only and must come back as typed.
        EXPECT_EQ(r.predbc, C(c.predbc));
        EXPECT_EQ(r.picms, C(c.picms));
    }
}

TEST(Automatico, Substitution)
{
    // The own ICMS is an input next to the gross value, because it is deducted from the
    // substitution tax; a caller that calculates both needs the own ICMS first.
    struct Caso
    {
        const char *nome;
        const char *vprod, *vicms;                                 // the item's gross value and own ICMS
        const char *pmvast, *predbcst, *vbcst, *picmsst, *vicmsst; // typed
        const char *vbcstEsperado, *vicmsstEsperado;
    };
    // Margin and reduction multiply, and the own ICMS comes off after the rate: 100.00 x 1.40 x
    // 0.90 = 126.00, at 18 % 22.68, less 18.00 leaves 4.68. The result never goes below zero:
    // 100.00 at 12 % is 12.00, less than the own 18.00, so 0.00 replaces the typed 5.00. A rate of
    // 0 is another matter, as it skips the tax step and keeps what was typed.
    const Caso casos[] = {
        {"margin 40 at 18 %", "100.00", "0", "40", "0", "0", "18", "0", "140.00", "25.20"},
        {"less the own ICMS 18.00", "100.00", "18.00", "40", "0", "0", "18", "0", "140.00", "7.20"},
        // 100 x 1.40 x 0.90, not the sum of two partial bases.
        {"margin 40 and reduction 10", "100.00", "0", "40", "10", "0", "0", "0", "126.00", "0"},
        {"margin 40, reduction 10, 18 % less 18.00", "100.00", "18.00", "40", "10", "0", "18", "0", "126.00", "4.68"},
        {"reduction alone", "100.00", "0", "0", "10", "0", "18", "0", "90.00", "16.20"},
        {"neither keeps a typed list-price base", "100.00", "0", "0", "0", "150.00", "18", "0", "150.00", "27.00"},
        {"own ICMS above the ST gives 0", "100.00", "18.00", "0", "0", "100.00", "12", "5.00", "100.00", "0.00"},
        {"rate 0 keeps the typed ST", "100.00", "0", "40", "0", "0", "0", "3.33", "140.00", "3.33"},
        {"gross value 0 keeps the typed base", "0", "0", "40", "0", "10.00", "18", "0", "10.00", "1.80"},
        {"margin 33.33 on 10.01: 13.3463 rounds to 13.35", "10.01", "0", "33.33", "0", "0", "0", "0", "13.35", "0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TIcmsST r = CalculaIcmsSTAutomatico(C(c.vprod), C(c.vicms),
                                                  {C(c.pmvast), C(c.predbcst), C(c.vbcst), C(c.picmsst), C(c.vicmsst)});
        EXPECT_EQ(r.vbcst, C(c.vbcstEsperado)) << r.vbcst.toText(4);
        EXPECT_EQ(r.vicmsst, C(c.vicmsstEsperado)) << r.vicmsst.toText(4);
        EXPECT_EQ(r.pmvast, C(c.pmvast));
        EXPECT_EQ(r.predbcst, C(c.predbcst));
    }
}

TEST(Automatico, ValueByRate)
{
    // The product is divided by 100 and rounded to cents, halves upwards. A base or rate that is
    // zero or negative gives no value instead of 0.00, so a caller can tell that nothing was
    // calculated from a calculated zero.
    EXPECT_EQ(ValorPorAliquota(C("100.00"), C("1.65")), C("1.65")); // PIS
    EXPECT_EQ(ValorPorAliquota(C("100.00"), C("7.6")), C("7.60"));  // COFINS
    EXPECT_EQ(ValorPorAliquota(C("333.33"), C("5")), C("16.67"));   // IPI: 16.6665
    EXPECT_EQ(ValorPorAliquota(C("0"), C("5")), std::nullopt);
    EXPECT_EQ(ValorPorAliquota(C("10"), C("0")), std::nullopt);
    EXPECT_EQ(ValorPorAliquota(C("-10"), C("5")), std::nullopt);
    EXPECT_EQ(ValorPorAliquota(C("10"), C("-5")), std::nullopt);
}

// ---------------------------------------------------------------------------------------------------------------
// Totals

TEST(SomaTotais, WorkedExample)
{
    // Fields that aren't set here must start at zero for the sum to come out: 100.00 + 18.00 +
    // 10.00 + 5.00 - 3.00 = 130.00. The item's vicmsst arrives in the total under another name,
    // vst.
    TItemTotais i;
    i.vprod = C("100.00");
    i.vicmsst = C("18.00");
    i.vfrete = C("10.00");
    i.vipi = C("5.00");
    i.vdesc = C("3.00");
    const TItemTotais itens[] = {i};
    const TTotaisIcmsTot t = Soma_Totais(itens);
    EXPECT_EQ(t.vnf, C("130.00"));
    EXPECT_EQ(t.vst, C("18.00"));
    EXPECT_EQ(t.vprod, C("100.00"));
}

// Two items with a different value in every column: each total is its column's sum, so a column read from the
// wrong item field shows.
TEST(SomaTotais, EveryColumnSumsItsItems)
{
    // Fills the listed fields with distinct multiples of k, so that no two columns of an item hold
    // the same amount and a mix-up can't cancel out.
    auto item = [](int k) {
        TItemTotais i;
        // The order of this list is tied to the order of colunas below: position n here must be
        // the source of position n there. vprod stands tenth in both, so it holds 10 and 100 in
        // the two items and totals 110. A new field has to be added at the same place in both
        // lists.
        Currency *campos[] = {&i.vbc,     &i.vicms,  &i.vbcst,      &i.vicmsst,     &i.vicmsdeson,   &i.vtottrib,
                              &i.vfcp,    &i.vfcpst, &i.vfcpstret,  &i.vprod,       &i.vfrete,       &i.vseg,
                              &i.vdesc,   &i.voutro, &i.vfcpufdest, &i.vicmsufdest, &i.vicmsufremet, &i.vpis,
                              &i.vcofins, &i.vipi,   &i.vipidevol};
        int n = 1;
        for (Currency *c : campos)
            *c = Currency(k * n++); // column n of item k holds k x n
        return i;
    };
    // The factors 1 and 10 tell a full sum from a partial one: column 3 holds 3 and 30, so a total
    // of 3 or 30 instead of 33 shows that an item was left out.
    const TItemTotais itens[] = {item(1), item(10)};
    const TTotaisIcmsTot t = Soma_Totais(itens);
    // Column n totals 11 x n.
    const std::pair<const char *, Currency TTotaisIcmsTot::*> colunas[] = {
        {"vbc", &TTotaisIcmsTot::vbc},
        {"vicms", &TTotaisIcmsTot::vicms},
        {"vbcst", &TTotaisIcmsTot::vbcst},
        {"vst", &TTotaisIcmsTot::vst},
        {"vicmsdeson", &TTotaisIcmsTot::vicmsdeson},
        {"vtottrib", &TTotaisIcmsTot::vtottrib},
        {"vfcp", &TTotaisIcmsTot::vfcp},
        {"vfcpst", &TTotaisIcmsTot::vfcpst},
        {"vfcpstret", &TTotaisIcmsTot::vfcpstret},
        {"vprod", &TTotaisIcmsTot::vprod},
        {"vfrete", &TTotaisIcmsTot::vfrete},
        {"vseg", &TTotaisIcmsTot::vseg},
        {"vdesc", &TTotaisIcmsTot::vdesc},
        {"voutro", &TTotaisIcmsTot::voutro},
        {"vfcpufdest", &TTotaisIcmsTot::vfcpufdest},
        {"vicmsufdest", &TTotaisIcmsTot::vicmsufdest},
        {"vicmsufremet", &TTotaisIcmsTot::vicmsufremet},
        {"vpis", &TTotaisIcmsTot::vpis},
        {"vcofins", &TTotaisIcmsTot::vcofins},
        {"vipi", &TTotaisIcmsTot::vipi},
        {"vipidevol", &TTotaisIcmsTot::vipidevol},
    };
    // Counts along with the table, so each row is compared with 11 times its position; the name is
    // printed because the position alone would say little.
    int n = 1;
    for (const auto &[nome, membro] : colunas)
        EXPECT_EQ(t.*membro, Currency(11 * n++)) << nome;
    // None of the item fields filled above feeds this total, so it has to stay at zero.
    EXPECT_EQ(t.vii, Currency(0));
    // vprod 110 + vst 44 + vfcpst 88 + vfrete 121 + vipi 220 + vseg 132 + voutro 154 + vipidevol 231 - vdesc 143
    // - vicmsdeson 55.
    EXPECT_EQ(t.vnf, Currency(110 + 44 + 88 + 121 + 220 + 132 + 154 + 231 - 143 - 55));
}

// The document value takes in the FCP of the substitution but neither the own nor the withheld
// FCP: 200.00 + 50.00 + 2.80 + 0.70 = 253.50, with 4.00 and 1.25 left out.
TEST(SomaTotais, FcpIsSummedAndSubstitutionFcpEntersTheTotal)
{
    TItemTotais a;
    a.vprod = C("200.00");
    a.vfcp = C("4.00");
    a.vfcpst = C("2.80");
    TItemTotais b;
    b.vprod = C("50.00");
    b.vfcpst = C("0.70");
    b.vfcpstret = C("1.25");
    const TItemTotais itens[] = {a, b};
    const TTotaisIcmsTot t = Soma_Totais(itens);
    EXPECT_EQ(t.vfcp, C("4.00"));
    EXPECT_EQ(t.vfcpst, C("3.50"));
    EXPECT_EQ(t.vfcpstret, C("1.25"));
    EXPECT_EQ(t.vnf, C("253.50"));
}

TEST(SomaTotais, EachAdditionIsRoundedAndNoItemsGiveZero)
{
    TItemTotais meioCentavo;
    // Half a cent can be held because Currency keeps more than two decimals, so the rounding seen
    // below is done by the sum and not by the literal.
    meioCentavo.vprod = C("0.005");
    const TItemTotais dois[] = {meioCentavo, meioCentavo};
    // 0 + 0.005 -> 0.01, then 0.01 + 0.005 -> 0.02 (one rounding of the plain sum would give 0.01).
    EXPECT_EQ(Soma_Totais(dois).vprod, C("0.02"));
    // An empty list is valid input and must equal a default-built result.
    EXPECT_EQ(Soma_Totais({}), TTotaisIcmsTot{});
}

// ---------------------------------------------------------------------------------------------------------------
// DIFAL over the rate tables the schema delivers

// The numbers of a seed row "( 1, 2016, 60, 40);".
std::vector<Currency> NumerosDaLinha(const QString &linha)
{
    std::vector<Currency> r;
    // Matches an optional minus sign, digits and an optional decimal part; brackets, commas and
    // the closing semicolon are skipped. Digits inside a text value would match too, which is why
    // the callers check how many numbers a row gave.
    static const QRegularExpression numero(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    // The loop header has no increment because next() inside the body moves the iterator on.
    for (auto it = numero.globalMatch(linha); it.hasNext();)
        r.push_back(Currency::fromText(it.next().captured().toStdString()));
    return r;
}

QStringList LinhasDaSemente(const char *tabela)
{
    // Takes the first seed set of that table. If there is none, the test is marked as failed and
    // an empty list goes back, so the callers build empty tables without a check of their own.
    for (const TSeedSet &s : TSchemaCatalogue::builtIn().seedSets())
        if (s.table == QLatin1String(tabela))
            return s.rowLines();
    ADD_FAILURE() << "no seed set of " << tabela;
    return {};
}

std::vector<TAliquotaEstadualDifal> AliquotasEntregues()
{
    std::vector<TAliquotaEstadualDifal> r;
    for (const QString &l : LinhasDaSemente("aliquotas_estaduais_difal"))
    {
        const std::vector<Currency> n = NumerosDaLinha(l); // id, id_uf, aliquotas, origem, pobreza
        // Guards the indexing below and drops a row with any other count of numbers. A dropped row
        // isn't reported here, but the check for 27 rows in RioDeJaneiroByYear would show it. The
        // id in n[0] isn't needed.
        if (n.size() == 5)
            r.push_back({int(n[1].trunc()), n[2], n[3], n[4]});
    }
    return r;
}

std::vector<TPorcentagemDifal> PorcentagensEntregues()
{
    std::vector<TPorcentagemDifal> r;
    for (const QString &l : LinhasDaSemente("porcentagem_difal"))
    {
        const std::vector<Currency> n = NumerosDaLinha(l); // id, ano, origem, destino
        // For the row "( 1, 2016, 60, 40);" this stores year 2016, 60 % for the state of origin
        // and 40 % for the destination.
        if (n.size() == 4)
            r.push_back({int(n[1].trunc()), n[2], n[3]});
    }
    return r;
}

// A sale from São Paulo to a non-contributor in Rio de Janeiro (city 3304557), base 1000.00.
TEntradaDifal VendaParaORio(int ano)
{
    // The amounts are chosen so that the two possible bases differ: goods, IPI, freight and other
    // costs give 900.00 + 50.00 + 30.00 + 20.00 = 1000.00, while the ICMS base is 800.00. The
    // result thus shows which one was used.
    TEntradaDifal e;
    e.indiedest = 9;
    e.iddest = 2;
    // The state comes from the first two digits of the city code, here 33, and that is the key
    // looked up in the rate table.
    e.cmunDestino = 3304557;
    e.anoEmissao = ano;
    e.vprod = C("900.00");
    e.vipi = C("50.00");
    e.vfrete = C("30.00");
    e.voutro = C("20.00");
    e.vbcIcms = C("800.00");
    return e;
}

TEST(Difal, RioDeJaneiroByYear)
{
    const auto aliquotas = AliquotasEntregues();
    const auto porcentagens = PorcentagensEntregues();
    // One row for each of the 26 states and the Federal District. The test stops here if rows are
    // missing, as the figures below would then fail for an unrelated reason.
    ASSERT_EQ(aliquotas.size(), 27u);
    ASSERT_FALSE(porcentagens.empty());
    struct Caso
    {
        int ano;
        const char *partilha, *destino, *remetente;
    };
    // The rates 19 and 12 leave 7 %, so 70.00 on the base of 1000.00, split by the year's shares.
    // For 2017 the destination takes 60 %, 42.00, and the origin the other 28.00; the two parts
    // add up to 70.00 in each case.
    const Caso casos[] = {
        {2019, "100", "70.00", "0.00"}, {2017, "60", "42.00", "28.00"}, {2016, "40", "28.00", "42.00"},
        {2018, "80", "56.00", "14.00"}, {2025, "100", "70.00", "0.00"}, // past the last row: its shares
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.ano);
        const TResultadoDifal r = CalculaDifal(VendaParaORio(c.ano), aliquotas, porcentagens);
        ASSERT_EQ(r.situacao, TResultadoDifal::sdCalculado) << r.mensagem;
        EXPECT_EQ(r.difal.vbcufdest, C("1000.00"));
        EXPECT_EQ(r.difal.picmsufdest, C("19"));
        EXPECT_EQ(r.difal.picmsinter, C("12"));
        EXPECT_EQ(r.difal.pfcpufdest, C("0"));
        EXPECT_EQ(r.difal.picmsinterpart, C(c.partilha));
        EXPECT_EQ(r.difal.vicmsufdest, C(c.destino));
        EXPECT_EQ(r.difal.vicmsufremet, C(c.remetente));
        EXPECT_EQ(r.difal.vfcpufdest, C("0.00"));
    }
}

TEST(Difal, BaseFromTheIcmsBaseAndThePovertyFund)
{
    // A table of its own with a poverty fund rate of 2, since the delivered row for this state has
    // 0 and would leave the fund untested.
    std::vector<TAliquotaEstadualDifal> aliquotas = {{33, C("19"), C("12"), C("2")}};
    const auto porcentagens = PorcentagensEntregues();
    TEntradaDifal e = VendaParaORio(2019);
    e.baseIgualBaseIcms = true; // freight, IPI and other costs do not count
    const TResultadoDifal r = CalculaDifal(e, aliquotas, porcentagens);
    ASSERT_EQ(r.situacao, TResultadoDifal::sdCalculado) << r.mensagem;
    EXPECT_EQ(r.difal.vbcufdest, C("800.00"));
    // 800.00 x 7 % = 56.00, all of it for the destination in 2019. The fund is worked out apart
    // from it on the same base, 800.00 x 2 % = 16.00, and doesn't alter the difference between the
    // two rates.
    EXPECT_EQ(r.difal.vicmsufdest, C("56.00"));
    EXPECT_EQ(r.difal.pfcpufdest, C("2"));
    EXPECT_EQ(r.difal.vfcpufdest, C("16.00"));
}

TEST(Difal, OnlyInterstateSalesToNonContributorsOutsideState51)
{
    const auto aliquotas = AliquotasEntregues();
    const auto porcentagens = PorcentagensEntregues();
    // Each of the three sales differs in a single field from one that would be calculated, so that
    // field alone must be what rules the DIFAL out.
    TEntradaDifal contribuinte = VendaParaORio(2019);
    contribuinte.indiedest = 1;
    TEntradaDifal interna = VendaParaORio(2019);
    interna.iddest = 1;
    TEntradaDifal matoGrosso = VendaParaORio(2019);
    // A city code that begins with 51, the state that gets no DIFAL here although the sale is
    // interstate and to a non-contributor.
    matoGrosso.cmunDestino = 5103403;
    for (const TEntradaDifal &e : {contribuinte, interna, matoGrosso})
    {
        const TResultadoDifal r = CalculaDifal(e, aliquotas, porcentagens);
        // Not applicable is a normal outcome and not an error: the amounts are zero and there is
        // no message to show.
        EXPECT_EQ(r.situacao, TResultadoDifal::sdNaoSeAplica);
        EXPECT_EQ(r.difal, TDifalItem{});
        EXPECT_TRUE(r.mensagem.empty());
    }
}

TEST(Difal, MissingRowsAreToldAndChangeNothing)
{
    // Holds state 35 only, so the lookup of 33 finds nothing while the share table is complete;
    // the error can come from the missing rate alone.
    const std::vector<TAliquotaEstadualDifal> semRio = {{35, C("18"), C("12"), C("0")}};
    const auto porcentagens = PorcentagensEntregues();
    struct Caso
    {
        const char *nome;
        TEntradaDifal entrada;
        std::vector<TAliquotaEstadualDifal> aliquotas;
        std::vector<TPorcentagemDifal> porcentagens;
        const char *trecho; // what the message names
    };
    TEntradaDifal semCidade = VendaParaORio(2019);
    semCidade.cmunDestino = 0;
    // A year without a row is an error when it lies before the table or in a gap, as 2017 does
    // between 2016 and 2018. Only a year past the last row borrows that row's shares, as 2025 does
    // in RioDeJaneiroByYear, so a lookup for the nearest earlier row would be wrong in the gap
    // case.
    const Caso casos[] = {
        {"state not in the table", VendaParaORio(2019), semRio, porcentagens, "código 33"},
        {"year before the table", VendaParaORio(2015), AliquotasEntregues(), porcentagens, "ano 2015"},
        {"empty share table", VendaParaORio(2019), AliquotasEntregues(), {}, "ano 2019"},
        {"year in a gap of the table",
         VendaParaORio(2017),
         AliquotasEntregues(),
         {{2016, C("60"), C("40")}, {2018, C("20"), C("80")}},
         "ano 2017"},
        {"no city code", semCidade, AliquotasEntregues(), porcentagens, "município do destinatário"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TResultadoDifal r = CalculaDifal(c.entrada, c.aliquotas, c.porcentagens);
        EXPECT_EQ(r.situacao, TResultadoDifal::sdErro);
        // The message must name what is missing, the state code, the year or the city, and also
        // say that the DIFAL wasn't calculated.
        EXPECT_NE(r.mensagem.find(c.trecho), std::string::npos) << r.mensagem;
        EXPECT_NE(r.mensagem.find("DIFAL não foi calculado"), std::string::npos) << r.mensagem;
        // On an error the amounts stay at their defaults, so no half-finished figures come back
        // with the message.
        EXPECT_EQ(r.difal, TDifalItem{});
    }
}

} // namespace
