// Text, number, date and document-number utilities.
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "testing/RespostaAutomatica.h"
#include "core/uRotinas.h"
#include "testing/QtPrinters.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

// Checks the shared text, number, date and document helpers, and a few widget helpers, against
// exact expected results, mostly through tables of cases run in a loop. Each table loop opens a
// SCOPED_TRACE, so a failure names its row, and the expectations are non-fatal, so one wrong row
// does not hide the next. A test that depends on a regional setting writes it to FormatSettings
// first. Modal windows are answered by a TRespostaAutomatica or TRespostaModal object on the
// stack, which has to exist before the call that opens the window, because that call blocks until
// it is answered.
TEST(fRound, HalfAwayFromZeroAfterTheDecimalText)
{
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67; 2.68 comes out only when the decimal text is rounded, and 1.005 sets the same trap.
    // 0.125 is an exact tie: rounding half to even would give 0.12 where 0.13 is expected.
    struct Caso
    {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {2.675, 2, 2.68}, {-2.675, 2, -2.68}, {2.674, 2, 2.67}, {-0.005, 2, -0.01},       {1.005, 2, 1.01},
        {0.125, 2, 0.13}, {12.5, 0, 13},      {-12.5, 0, -13},  {1234.5678, 3, 1234.568},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(fRound(c.valor, c.casas), c.esperado);
    }
}

// The one text of an amount: thousands by dots from the fourth digit, the cents rounded half away from zero from
// the ten-thousandths, a sign only when something is left after the rounding.
TEST(TextoValor, OneLineInTheBrazilianFormRoundedHalfAwayFromZero)
{
    // Amounts are written as text so that Currency::fromText gets the decimal digits as they
    // stand, with no double in between. 1234567.8949 must round once, to ,89: going through .895
    // first would end in ,90. -0.0049 rounds to nothing and so loses its sign.
    struct Caso
    {
        const char *valor;
        int casas;
        const char *esperado;
    } casos[] = {
        {"0", 2, "0,00"},
        {"999.99", 2, "999,99"},
        {"1234.5", 2, "1.234,50"},
        {"1234567.8949", 2, "1.234.567,89"},
        {"1234567.895", 2, "1.234.567,90"},
        {"-1234567.895", 2, "-1.234.567,90"},
        {"0.005", 2, "0,01"},
        {"-0.0049", 2, "0,00"},
        {"100000", 2, "100.000,00"},
        {"12.3456", 4, "12,3456"},
        {"1999.5", 0, "2.000"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(TextoValor(Currency::fromText(c.valor), c.casas), QString::fromLatin1(c.esperado));
    }
}

// fStrToFloat drops the dots as thousands marks and takes the comma as the decimal one, so "1.5"
// reads as 15. A text that is no number, or an empty one, reads as 0.
TEST(Conversoes, NumberTextsInTheRegionalFormat)
{
    // Set here so that the results do not depend on the locale of the machine.
    FormatSettings().decimalSeparator = QLatin1Char(',');
    EXPECT_DOUBLE_EQ(fStrToFloat(QStringLiteral("2.345,67")), 2345.67);
    EXPECT_DOUBLE_EQ(fStrToFloat(QStringLiteral("1.5")), 15);
    EXPECT_DOUBLE_EQ(fStrToFloat(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(fStrToFloat(QString()), 0);
    // StrIsFloat differs from fStrToFloat: a lone dot is a decimal mark here, blanks around the
    // number are ignored, and a text that is no number gives back the second argument, here 7.
    EXPECT_DOUBLE_EQ(StrIsFloat(QStringLiteral("1.5"), 7), 1.5);
    EXPECT_DOUBLE_EQ(StrIsFloat(QStringLiteral(" 1,5 "), 7), 1.5);
    EXPECT_DOUBLE_EQ(StrIsFloat(QStringLiteral("x"), 7), 7);
    EXPECT_EQ(fFloatToDB(QStringLiteral("12,50")), QStringLiteral("12.50"));
    EXPECT_TRUE(IsNumeric(QStringLiteral("1.234,5")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("12a")));
    // fStrToFloat gives 0 for an empty text, so IsNumeric is what tells a blank box from a typed
    // zero.
    EXPECT_FALSE(IsNumeric(QString()));
}

// The digits a CNPJ, CEP or phone column keeps: the ASCII digits only, whatever else the text carries.
TEST(Textos, OnlyTheAsciiDigitsOfATextAreKept)
{
    // QChar::isDigit accepts the Arabic-Indic digits U+0662 and U+0663 and the full-width U+FF14,
    // so a filter built on it would fail the third row. The range has to be '0' to '9', which
    // leaves the 1 and the 5.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("(67) 3321-0000 ramal 2"), QStringLiteral("67332100002")},
        {QStringLiteral("CEP 79.002-\u00ba 10"), QStringLiteral("7900210")},
        // digits of other scripts are no digits of a Brazilian document
        {QStringLiteral("1\u0662\u0663\uff14 5"), QStringLiteral("15")},
        {QStringLiteral("sem n\u00famero"), QString()},
    };
    for (const auto &[texto, digitos] : casos)
    {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(fRemoveChar(texto), digitos);
    }
}

TEST(Textos, TableOfCases)
{
    EXPECT_EQ(zeros(QStringLiteral("12"), 5), QStringLiteral("00012"));
    // AliD gives a text of exactly the width asked for: a longer one keeps its left part, a
    // shorter one gets blanks on the left.
    EXPECT_EQ(AliD(QStringLiteral("987654"), 4), QStringLiteral("9876"));
    EXPECT_EQ(AliD(QStringLiteral("12"), 4), QStringLiteral("  12"));
    // Occurrences may overlap: "aa" starts at positions 0, 1 and 2 of "aaaa".
    EXPECT_EQ(RetNumOcorStr(QStringLiteral("aa"), QStringLiteral("aaaa")), 3);
    EXPECT_EQ(fRemoveChar(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
    EXPECT_EQ(fRemoveAcento(QStringLiteral("Ação Ótima çü ñ")), QStringLiteral("Acao Otima cu n"));
    EXPECT_EQ(Capitalize(QStringLiteral("JOSÉ DA SILVA")), QStringLiteral("José da Silva"));
    // Roman numerals go to capitals as a whole, and linking words such as "da" stay small unless
    // they are the first or last word.
    EXPECT_EQ(Capitalize(QStringLiteral("rua dom pedro ii")), QStringLiteral("Rua Dom Pedro II"));
    EXPECT_EQ(Capitalize(QStringLiteral("casa de")), QStringLiteral("Casa De")) << "a last word is capitalised";
    EXPECT_EQ(Capitalize(QStringLiteral("a s to x")), QStringLiteral("A s to X"));
    EXPECT_EQ(VarToStr(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(VarToStr(QVariant()), QString());
    EXPECT_TRUE(StrInVarArray(QStringLiteral("b"), QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    // A variant that holds no list contains nothing, so the answer is false and not an error.
    EXPECT_FALSE(StrInVarArray(QStringLiteral("b"), QVariant(3)));
}

// Reais and centavos are written as separate parts and a part worth zero is left out: 0.01 names
// only the centavo, 1000 only the reais, and 0 gives an empty text. One unit takes the singular.
TEST(extenso, WritesTheAmountInWords)
{
    struct Caso
    {
        double valor;
        const char *texto;
    } casos[] = {
        {2345.67, "Dois Mil Trezentos e Quarenta e Cinco Reais, e Sessenta e Sete Centavos."},
        {1, "Um Real."},
        {0.01, "Um Centavo."},
        {100, "cem Reais."},
        {1000, "Um Mil Reais."},
        {15.10, "Quinze Reais, e Dez Centavos."},
        {999999.99, "Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
        {0, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(extenso(c.valor), QString::fromUtf8(c.texto));
    }
    // Created after the table so that it records only the message of the next call. One million
    // lies above the range written in words: it gives an empty text and one message.
    TRespostaAutomatica resposta;
    EXPECT_EQ(extenso(1000000), QString());
    EXPECT_EQ(resposta.textos.size(), 1);
}

TEST(Documentos, CpfAndCnpjChecks)
{
    // Numbers with valid check digits (computed by the published modulo-11 rule).
    struct Caso
    {
        const char *nome;
        // Both checks share one signature, so a single table can run either of them.
        bool (*funcao)(const QString &);
        // In the alphanumeric CNPJ a character counts as its ASCII code less 48, so A is 17 and E
        // is 21. For 12ABC34501DE the weighted sum is 459, which leaves 8 modulo 11, so the first
        // check digit is 11 - 8 = 3; the second sum, 424, leaves 6 and gives 5.
        const char *numero;
        bool valido;
    } casos[] = {
        {"CPF válido", fValidarCPF, "52998224725", true},
        {"CPF válido com brancos à direita", fValidarCPF, "52998224725  ", true},
        {"CPF com branco à esquerda", fValidarCPF, " 52998224725", false},
        {"CPF com dígito errado", fValidarCPF, "52998224726", false},
        {"CPF com 10 dígitos", fValidarCPF, "5299822472", false},
        {"CPF repetido", fValidarCPF, "11111111111", true},
        {"CNPJ válido", fValidarCNPJ, "11222333000181", true},
        {"CNPJ válido 2", fValidarCNPJ, "45997418000153", true},
        {"CNPJ com dígito errado", fValidarCNPJ, "11222333000182", false},
        {"CNPJ com 13 dígitos", fValidarCNPJ, "1122233300018", false},
        // The Receita Federal's published example of the alphanumeric CNPJ.
        {"CNPJ alfanumérico", fValidarCNPJ, "12ABC34501DE35", true},
        {"CNPJ alfanumérico com dígito errado", fValidarCNPJ, "12ABC34501DE36", false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.funcao(QString::fromLatin1(c.numero)), c.valido);
    }
}

TEST(Datas, TypedDatesAndTimes)
{
    FormatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    // A two-digit year is completed, here 20 to 2020, and the separators of the short date format
    // are put in.
    EXPECT_EQ(fFormataData(QStringLiteral("010220")), QStringLiteral("01/02/2020"));
    EXPECT_EQ(fFormataData(QStringLiteral("01.02.2021")), QStringLiteral("01/02/2021"));
    EXPECT_EQ(fFormataHora(QStringLiteral("0930")), QStringLiteral("09:30:00"));
    EXPECT_EQ(fFormataHora(QStringLiteral("093015")), QStringLiteral("09:30:15"));
    // Only the refusals below are recorded. An empty date is refused with a message like a wrong
    // one, which is why three calls leave three texts, in the order of the calls.
    TRespostaAutomatica resposta;
    EXPECT_EQ(fFormataData(QStringLiteral("30022020")), QString());
    EXPECT_EQ(fFormataData(QString()), QString());
    EXPECT_EQ(fFormataHora(QStringLiteral("2561")), QString());
    EXPECT_EQ(resposta.textos, (QStringList{QStringLiteral("Verifique o valor digitado. Data não Válida!"),
                                            QStringLiteral("Verifique o valor digitado. Data não Válida!"),
                                            QStringLiteral("Verifique o valor digitado. Hora não Válida!")}));
    // 19 December 2026 is a Saturday: the result moves two days to Monday and keeps the time of
    // day. A Friday comes back unchanged.
    const QDateTime sabado(QDate(2026, 12, 19), QTime(10, 30));
    EXPECT_EQ(ProximoDiaUtil(sabado), QDateTime(QDate(2026, 12, 21), QTime(10, 30)));
    const QDateTime sexta(QDate(2026, 12, 18), QTime(8, 0));
    EXPECT_EQ(ProximoDiaUtil(sexta), sexta);
    // No time was given, so only the date is compared.
    EXPECT_EQ(ProximoDiaUtil(QDateTime(QDate(2026, 12, 20), QTime())).date(), QDate(2026, 12, 21));
}

// The joining word counts only when the statement already has a WHERE; otherwise the condition
// opens one and the OR is dropped. The comparison is exact, so the blanks around the inserted part
// are fixed too.
TEST(fAdicionaFiltro, PutsTheConditionBeforeTheOrder)
{
    EXPECT_EQ(fAdicionaFiltro(QStringLiteral("SELECT * FROM contador ORDER BY con_nome"), QStringLiteral("id = 5"),
                              QStringLiteral("OR")),
              QStringLiteral("SELECT * FROM contador  WHERE id = 5 ORDER BY con_nome"));
    EXPECT_EQ(fAdicionaFiltro(QStringLiteral("SELECT * FROM contador WHERE con_ativo"), QStringLiteral("id = 5"),
                              QStringLiteral("OR")),
              QStringLiteral("SELECT * FROM contador  WHERE con_ativo OR id = 5 "));
}

// The time dialog shows the given time (or now), OK hands back the picker's time and Cancel leaves it alone.
TEST(InputComHora, OkGivesThePickersTimeAndCancelKeepsTheOld)
{
    struct Caso
    {
        const char *hora;
        bool ok;
        const char *mostrada; // nullptr: the current time
        const char *depois;
    } casos[] = {
        {"09:30:15", true, "09:30:15", "10:45:00"},
        {"07:05", true, "07:05:00", "10:45:00"},
        {"25:99", true, nullptr, "10:45:00"},
        {"08:00:00", false, "08:00:00", "08:00:00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.hora);
        QTime mostrada;
        QString titulo, rotulo;
        // The function runs while InputComHora is waiting in its dialog. It copies the title, the
        // label and the first time out, because the dialog may be gone once the call returns.
        TRespostaModal<QDialog> resposta([&](QDialog *d) {
            titulo = d->windowTitle();
            if (auto *l = d->findChild<QLabel *>())
                rotulo = l->text();
            auto *picker = d->findChild<QTimeEdit *>();
            // Read before the new time is set, since this is the value the dialog opened with.
            mostrada = picker->time();
            // Set in the Cancel row as well, so that row proves that a changed picker is
            // discarded.
            picker->setTime(QTime(10, 45));
            d->findChild<QDialogButtonBox *>()->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QString hora = QString::fromLatin1(c.hora);
        // Taken before the dialog opens. For "25:99", which is no time, the picker must start
        // within five seconds of it.
        const QTime antes = QTime::currentTime();
        EXPECT_EQ(InputComHora(hora), c.ok);
        EXPECT_EQ(resposta.vistas, 1);
        EXPECT_EQ(titulo, QStringLiteral("Hora"));
        EXPECT_EQ(rotulo, QStringLiteral("Entre com a hora:"));
        if (c.mostrada)
            EXPECT_EQ(mostrada, QTime::fromString(QString::fromLatin1(c.mostrada), QStringLiteral("HH:mm:ss")));
        else
            EXPECT_LE(std::abs(antes.secsTo(mostrada)), 5);
        EXPECT_EQ(hora, QString::fromLatin1(c.depois));
    }
}

// Only the controls of the class named are cleared, with their hint and Tag.
TEST(Limpa_Formulario, ClearsTheNamedKindWithItsHintAndTagOnly)
{
    QWidget janela;
    auto *edit = new QLineEdit(QStringLiteral("texto"), &janela);
    auto *combo = new QComboBox(&janela);
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto *calc = new QDoubleSpinBox(&janela);
    calc->setValue(12.5);
    auto *memo = new QPlainTextEdit(QStringLiteral("linhas"), &janela);
    for (QWidget *w : std::initializer_list<QWidget *>{edit, combo, calc, memo})
    {
        w->setToolTip(QStringLiteral("dica"));
        w->setProperty("Tag", 7);
    }

    // The names are not Qt's: TEdit stands for QLineEdit, TJvCalcEdit for QDoubleSpinBox and TMemo
    // for QPlainTextEdit.
    Limpa_Formulario(&janela, QStringLiteral("TEdit"));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(edit->toolTip().isEmpty());
    EXPECT_EQ(edit->property("Tag").toInt(), 0);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("dica"));
    // A QDoubleSpinBox holds a QLineEdit of its own as a child, so clearing every line edit found
    // under the window would break this expectation.
    EXPECT_EQ(calc->value(), 12.5);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linhas"));

    Limpa_Formulario(&janela, QStringLiteral("TComboBox"));
    // The items themselves go, not just the selection.
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->property("Tag").toInt(), 0);
    Limpa_Formulario(&janela, QStringLiteral("TJvCalcEdit"));
    EXPECT_EQ(calc->value(), 0);
    EXPECT_TRUE(calc->toolTip().isEmpty());
    Limpa_Formulario(&janela, QStringLiteral("TMemo"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(memo->property("Tag").toInt(), 0);
}

// The grid column of a field, found without regard to case; the first column when none is bound to it.
TEST(GetGridIndex, ColumnOfTheFieldWhateverItsCaseElseTheFirst)
{
    TDBQuery consulta;
    TDatasetModel grade(&consulta);
    // The query is not opened: the index comes from the columns given to the model.
    grade.setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                      {QStringLiteral("pes_nome"), QStringLiteral("Nome"), QString(), false},
                      {QStringLiteral("pes_cpf"), QStringLiteral("CPF"), QString(), false}});
    EXPECT_EQ(GetGridIndex(&grade, QStringLiteral("pes_nome")), 1);
    EXPECT_EQ(GetGridIndex(&grade, QStringLiteral("PES_CPF")), 2);
    // Zero means both the first column and no match, so a caller cannot tell them apart. A null
    // model gives zero too.
    EXPECT_EQ(GetGridIndex(&grade, QStringLiteral("pes_rg")), 0);
    EXPECT_EQ(GetGridIndex(nullptr, QStringLiteral("id")), 0);
}
