// ReportExpression: the expressions written between brackets in report texts.
//
// Grammar (Pascal-like, case-insensitive names):
//   expr    := and { "or" and }          and := not { "and" not }       not := [ "not" ] cmp
//   cmp     := sum [ ("=" | "<>" | "<" | ">" | "<=" | ">=") sum ]
//   sum     := term { ("+" | "-") term }  term := unary { ("*" | "/" | "div" | "mod") unary }
//   unary   := [ "-" ] primary
//   primary := number | 'text' | ( expr ) | name | DataSet.Field | DataSet."Field" | name ( args )
// Numbers use a point; '' inside a text stands for one quote. "+" joins texts when either side is a text.
// Division by zero gives 0 (templates print a blank figure rather than fail a whole document).
// Built-in functions: IIF, Format, FormatFloat, FormatDateTime, Trim, UpperCase, LowerCase, Copy, Length, Pos,
// IntToStr, FloatToStr, StrToFloat, Round; aggregates SUM, COUNT, AVG, MIN, MAX run over the rows of the
// band being closed. Everything else (variables, fields, user functions) is asked of the context.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class TReportExpression;

class TReportExprContext
{
public:
    virtual ~TReportExprContext() = default;
    virtual bool identifier(const QString &name, QVariant &out) = 0;
    virtual bool field(const QString &dataSet, const QString &field, QVariant &out) = 0;
    virtual bool function(const QString &name, const QVariantList &args, QVariant &out) = 0;
    // SUM/COUNT/AVG/MIN/MAX of `arg` (null for COUNT()) over the rows the context is closing.
    virtual QVariant aggregate(const QString &function, const TReportExpression *arg) = 0;
};

class TReportExpression
{
public:
    struct Node;

    // Throws EReportError "Expressão inválida: <text>: <reason>".
    explicit TReportExpression(const QString &text);
    // An already parsed sub-expression (the argument of an aggregate).
    TReportExpression(std::shared_ptr<Node> root, const QString &text);
    ~TReportExpression();

    QVariant evaluate(TReportExprContext &ctx) const;
    const QString &text() const { return fText; }
    // Whether the expression calls an aggregate, reads TotalPages, and so on (used by the layout).
    bool mentions(const QString &name) const;

private:
    QString fText;
    std::shared_ptr<Node> fRoot;
};

// A text split into literal pieces and [expression] pieces.
class TReportTextTemplate
{
public:
    TReportTextTemplate() = default;
    // Throws EReportError for an unbalanced bracket or a bad expression.
    explicit TReportTextTemplate(const QString &text, bool expressions = true);

    bool isConstant() const { return fConstant; }
    bool mentions(const QString &name) const;
    // Each expression's value goes through `formatValue` (the object's display format).
    template <class F>
    QString expand(TReportExprContext &ctx, F &&formatValue) const
    {
        QString out;
        for (const Piece &p : fPieces)
            out += p.expr ? formatValue(p.expr->evaluate(ctx)) : p.literal;
        return out;
    }

private:
    struct Piece
    {
        QString literal;
        std::shared_ptr<TReportExpression> expr;
    };
    QVector<Piece> fPieces;
    bool fConstant = true;
};
