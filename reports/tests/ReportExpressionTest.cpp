// Expressions of report texts: operators, functions, fields, and the errors a template author sees.
#include "reports/ReportError.h"
#include "reports/ReportExpression.h"

#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
// A context with one variable, one data set row and one user function.
class FakeContext : public TReportExprContext
{
public:
    // Returning false without touching out marks the name as unknown. The case for Foo relies on
    // that to get "Identificador desconhecido: Foo".
    bool identifier(const QString &name, QVariant &out) override
    {
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
        {
            out = qlonglong(2);
            return true;
        }
        if (name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
        {
            // With Page at 2, this 5 makes "Page = TotalPages - 3" true, since 5 - 3 = 2.
            out = qlonglong(5);
            return true;
        }
        return false;
    }
    // Both names are compared exactly, unlike in identifier(). The quotes of a quoted field are
    // gone by the time it arrives: Vendas."Nome Cliente" asks for Nome Cliente.
    bool field(const QString &ds, const QString &f, QVariant &out) override
    {
        if (ds != QLatin1String("Vendas"))
            return false;
        if (f == QLatin1String("Valor"))
            out = 12.5;
        else if (f == QLatin1String("Nome Cliente"))
            out = QStringLiteral("Maria");
        else
            return false;
        return true;
    }
    // Knows dobro only, so UpperCase, Trim or IIF have to be resolved before the context is asked,
    // and nada(1) ends as an unknown function. With no argument, args.value(0) is an invalid
    // QVariant and the result is 0.
    bool function(const QString &name, const QVariantList &args, QVariant &out) override
    {
        if (name != QLatin1String("dobro"))
            return false;
        out = args.value(0).toDouble() * 2;
        return true;
    }
    // Ignores its arguments. The row holds 12.5, so a result of 99.0 shows that SUM was handed to
    // the context and not worked out from field().
    QVariant aggregate(const QString &, const TReportExpression *) override { return 99.0; }
};

// Parsing and evaluation both happen inside this call, so errors of either stage reach the caller
// as exceptions. The text is read as UTF-8 because some cases hold accented letters.
QVariant Eval(const char *text)
{
    FakeContext ctx;
    return TReportExpression(QString::fromUtf8(text)).evaluate(ctx);
}

struct ExprCase
{
    const char *name;
    const char *expr;
    QVariant expected;
};

TEST(ReportExpression, EvaluatesOperatorsAndFunctions)
{
    // Copy counts from 1, so position 2 and length 3 of 'abcdef' give bcd. In the Format case,
    // %.*d takes 3 as its precision and 0 as its value and yields 000; the mask becomes ",0.000"
    // and 1.5 prints as 1,500.
    const ExprCase cases[] = {
        {"precedence", "1 + 2 * 3", 7.0},
        {"parentheses", "(1 + 2) * 3", 9.0},
        {"texts join", "'a' + 'b'", QStringLiteral("ab")},
        {"text and number join", "'Total: ' + 5", QStringLiteral("Total: 5")},
        {"division by zero gives zero", "10 / 0", 0.0},
        {"integer division", "7 div 2", qlonglong(3)},
        {"remainder", "7 mod 2", qlonglong(1)},
        {"IIF", "IIF(2 > 1, 'sim', 'não')", QStringLiteral("sim")},
        {"field", "Vendas.Valor * 2", 25.0},
        {"quoted field name", "Vendas.\"Nome Cliente\"", QStringLiteral("Maria")},
        {"FormatFloat", "FormatFloat(',0.00', 1234.5)", QStringLiteral("1.234,50")},
        {"Format builds a mask", "FormatFloat(Format(',0.%.*d', 3, 0), 1.5)", QStringLiteral("1,500")},
        {"logic", "not (1 = 2) and (3 >= 3)", true},
        {"Copy", "Copy('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"nested functions", "UpperCase(Trim('  x '))", QStringLiteral("X")},
        {"doubled quote", "'it''s'", QStringLiteral("it's")},
        {"user function", "dobro(21)", 42.0},
        {"aggregate asked of the context", "SUM(Vendas.Valor)", 99.0},
        {"built-in names", "Page = TotalPages - 3", true},
        {"text comparison", "'abc' < 'abd'", true},
        {"unary minus", "-Vendas.Valor", -12.5},
    };
    for (const ExprCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Eval(c.expr), c.expected);
    }
}

TEST(ReportExpression, ReportsBadExpressionsInPortuguese)
{
    const struct
    {
        const char *name;
        const char *expr;
        // Compared in full, so a change of wording breaks the case. A wrong argument count reports
        // the function in lower case (iif), although the expression spells it IIF.
        const char *message;
    } cases[] = {
        {"incomplete", "1 +", "Expressão inválida: 1 +: expressão incompleta"},
        {"unterminated text", "'abc", "Expressão inválida: 'abc: texto sem aspas de fechamento"},
        {"unknown name", "Foo", "Identificador desconhecido: Foo"},
        {"unknown field", "Vendas.Nada", "Campo desconhecido: Vendas.Nada"},
        {"unknown function", "nada(1)", "Função desconhecida: nada"},
        {"wrong argument count", "IIF(1, 2)", "Função iif espera 3 argumento(s)."},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            Eval(c.expr);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        }
        catch (const EReportError &e)
        {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(ReportTextTemplate, ExpandsBracketsAndKeepsQuotedBrackets)
{
    FakeContext ctx;
    // Turns each expression's value into text for expand().
    auto plain = [](const QVariant &v) { return v.toString(); };
    EXPECT_EQ(TReportTextTemplate(QStringLiteral("Página [Page] de [TotalPages]")).expand(ctx, plain),
              QStringLiteral("Página 2 de 5"));
    // A bracket inside a quoted text must not close the expression. The resulting [a] must also
    // not be expanded again, because the context knows no name a.
    EXPECT_EQ(TReportTextTemplate(QStringLiteral("<[IIF(1 = 1, '[a]', 'b')]>")).expand(ctx, plain),
              QStringLiteral("<[a]>"));
    EXPECT_EQ(TReportTextTemplate(QStringLiteral("[sem expressões]"), false).expand(ctx, plain),
              QStringLiteral("[sem expressões]"));
    EXPECT_TRUE(TReportTextTemplate(QStringLiteral("[TotalPages]")).mentions(QStringLiteral("totalpages")));
    // No expand() call is needed: the unclosed bracket already fails while the template is being
    // constructed.
    EXPECT_THROW(TReportTextTemplate(QStringLiteral("Total [1 + 2")), EReportError);
}
} // namespace
