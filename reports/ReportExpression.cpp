// ReportExpression: tokenizer, recursive-descent parser and evaluator.
#include "reports/ReportExpression.h"

#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

#include <cmath>

namespace
{
// Keywords such as and, or, not, div, mod, true and false have no kind of their own. They arrive
// as Name and the parser tells them apart by their text.
enum class TokKind
{
    End,
    Number,
    String,
    QuotedName,
    Name,
    Op,
};

// A default-built Token is End, which Tokenize relies on for its closing token. number has a
// meaning only when kind is Number.
struct Token
{
    TokKind kind = TokKind::End;
    QString text;
    double number = 0;
};

// Splits the source in one pass from left to right. Errors are thrown as a bare QString holding
// just the reason; the TReportExpression constructor catches it and adds the source text.
QVector<Token> Tokenize(const QString &s)
{
    QVector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n)
    {
        const QChar c = s.at(i);
        if (c.isSpace())
        {
            ++i;
            continue;
        }
        if (c.isDigit())
        {
            int k = i;
            while (k < n && (s.at(k).isDigit() || s.at(k) == QLatin1Char('.')))
                ++k;
            Token t{TokKind::Number, s.mid(i, k - i), 0};
            bool ok = false;
            t.number = t.text.toDouble(&ok);
            if (!ok)
                throw QStringLiteral("número inválido \"%1\"").arg(t.text);
            out << t;
            i = k;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        {
            QString text;
            int k = i + 1;
            bool closed = false;
            while (k < n)
            {
                if (s.at(k) == c)
                {
                    // A doubled quote stands for one only if it is the kind that opened the text:
                    // 'a''b' yields a'b, while a double quote inside single quotes is an ordinary
                    // character.
                    if (k + 1 < n && s.at(k + 1) == c)
                    {
                        text += c;
                        k += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += s.at(k++);
            }
            if (!closed)
                throw QStringLiteral("texto sem aspas de fechamento");
            // The kind of quote is kept because only a double-quoted name may follow the point in
            // DataSet."Field". Elsewhere parsePrimary takes both kinds as text.
            out << Token{c == QLatin1Char('\'') ? TokKind::String : TokKind::QuotedName, text, 0};
            i = k + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_'))
        {
            int k = i;
            while (k < n && (s.at(k).isLetterOrNumber() || s.at(k) == QLatin1Char('_')))
                ++k;
            out << Token{TokKind::Name, s.mid(i, k - i), 0};
            i = k;
            continue;
        }
        // Two-character operators must be tried before the single ones, or "<=" would be split
        // into "<" and "=".
        const QString two = s.mid(i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">="))
        {
            out << Token{TokKind::Op, two, 0};
            i += 2;
            continue;
        }
        if (QStringLiteral("+-*/()=<>,.").contains(c))
        {
            out << Token{TokKind::Op, QString(c), 0};
            ++i;
            continue;
        }
        throw QStringLiteral("caractere inesperado \"%1\"").arg(c);
    }
    // The closing End token lets Parser::peek read without a bounds check.
    out << Token{};
    return out;
}

// Compares exactly, so the caller must pass the name in lower case.
bool IsAggregate(const QString &lname)
{
    return lname == QLatin1String("sum") || lname == QLatin1String("count") || lname == QLatin1String("avg") ||
           lname == QLatin1String("min") || lname == QLatin1String("max");
}
} // namespace

// One tree node; kind decides which fields count. Literal uses value, Field uses name and name2,
// Unary and Binary keep the operator in name and the operands in args, and calls keep their
// function name in lower case.
struct TReportExpression::Node
{
    enum Kind
    {
        Literal,
        Ident,
        Field,
        Unary,
        Binary,
        Call,
        Aggregate,
    } kind = Literal;
    QVariant value;
    QString name;  // identifier, function, operator
    QString name2; // field name
    QVector<std::shared_ptr<Node>> args;
    // Wraps the same node as args[0], and is null when the aggregate has no argument. The node
    // also stays in args so that Mentions can search inside the argument.
    std::shared_ptr<TReportExpression> aggArg; // the argument of an aggregate, evaluated per row
};

namespace
{
using NodeP = std::shared_ptr<TReportExpression::Node>;
using Node = TReportExpression::Node;

// Recursive descent with one method per precedence level, the loosest first. Each method leaves
// fPos on the first token it did not use, and the caller decides whether that token is acceptable.
class Parser
{
public:
    // Keeps references only, so the token vector and the source must outlive the parser.
    Parser(const QVector<Token> &toks, const QString &src) : fToks(toks), fSrc(src) {}

    NodeP parseAll()
    {
        NodeP n = parseOr();
        // Without this test "1 2" would be read as 1 and the rest silently dropped.
        if (peek().kind != TokKind::End)
            throw QStringLiteral("sobra \"%1\"").arg(peek().text);
        return n;
    }

private:
    const Token &peek() const { return fToks.at(fPos); }
    // Taking End moves fPos past the last token, so whoever may receive it must throw before the
    // next peek, as parsePrimary and the field branch do.
    Token take() { return fToks.at(fPos++); }
    // The kind is tested too, so that the quoted text '+' is not mistaken for an operator.
    bool isOp(const char *op) const { return peek().kind == TokKind::Op && peek().text == QLatin1String(op); }
    bool isWord(const char *w) const
    {
        return peek().kind == TokKind::Name && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char *op)
    {
        if (!isOp(op))
            throw QStringLiteral("esperado \"%1\"").arg(QLatin1String(op));
        ++fPos;
    }
    static NodeP bin(const QString &op, NodeP a, NodeP b)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Binary;
        n->name = op;
        n->args = {a, b};
        return n;
    }

    // The loop hands the tree built so far to bin as the left operand, which makes operators of
    // one level group from the left. Parentheses and function arguments start again here.
    NodeP parseOr()
    {
        NodeP a = parseAnd();
        while (isWord("or"))
        {
            ++fPos;
            a = bin(QStringLiteral("or"), a, parseAnd());
        }
        return a;
    }
    NodeP parseAnd()
    {
        NodeP a = parseNot();
        while (isWord("and"))
        {
            ++fPos;
            a = bin(QStringLiteral("and"), a, parseNot());
        }
        return a;
    }
    NodeP parseNot()
    {
        // Sits above the comparisons, so "not a = b" means not (a = b), and "a > 1 and b < 2"
        // needs no parentheses, unlike in Pascal.
        if (isWord("not"))
        {
            ++fPos;
            auto n = std::make_shared<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("not");
            n->args = {parseNot()};
            return n;
        }
        return parseCmp();
    }
    // Accepts one comparison at most. In "a < b < c" the second "<" stays unread and is rejected
    // by parseAll, or by expectOp inside parentheses.
    NodeP parseCmp()
    {
        NodeP a = parseSum();
        for (const char *op : {"=", "<>", "<=", ">=", "<", ">"})
            if (isOp(op))
            {
                ++fPos;
                return bin(QLatin1String(op), a, parseSum());
            }
        return a;
    }
    NodeP parseSum()
    {
        NodeP a = parseTerm();
        while (isOp("+") || isOp("-"))
        {
            const QString op = take().text;
            // Left grouping matters here: 10 - 4 - 3 becomes (10 - 4) - 3 = 3, not 10 - (4 - 3) =
            // 9.
            a = bin(op, a, parseTerm());
        }
        return a;
    }
    NodeP parseTerm()
    {
        NodeP a = parseUnary();
        while (isOp("*") || isOp("/") || isWord("div") || isWord("mod"))
        {
            // Lower case because div and mod may be written in any case, while Eval compares the
            // operator exactly.
            const QString op = take().text.toLower();
            a = bin(op, a, parseUnary());
        }
        return a;
    }
    NodeP parseUnary()
    {
        if (isOp("-"))
        {
            ++fPos;
            auto n = std::make_shared<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("-");
            // Calls itself, so "--5" is accepted. The sign binds tighter than "*": -2 * 3 is (-2)
            // * 3.
            n->args = {parseUnary()};
            return n;
        }
        return parsePrimary();
    }
    NodeP parsePrimary()
    {
        const Token t = take();
        auto n = std::make_shared<Node>();
        switch (t.kind)
        {
        case TokKind::Number: n->value = t.number; return n;
        case TokKind::String:
        case TokKind::QuotedName: n->value = t.text; return n;
        case TokKind::Op:
            if (t.text == QLatin1String("("))
            {
                NodeP inner = parseOr();
                expectOp(")");
                return inner;
            }
            throw QStringLiteral("inesperado \"%1\"").arg(t.text);
        case TokKind::End: throw QStringLiteral("expressão incompleta");
        case TokKind::Name: break;
        }
        const QString lname = t.text.toLower();
        // Tested before the field and call forms, so true and false cannot name a data set or a
        // function.
        if (lname == QLatin1String("true") || lname == QLatin1String("false"))
        {
            n->value = lname == QLatin1String("true");
            return n;
        }
        // Only one point is taken: in "a.b.c" the second one is left over and ends as an error.
        // Both names keep the case in which they were written.
        if (isOp("."))
        {
            ++fPos;
            const Token f = take();
            if (f.kind != TokKind::Name && f.kind != TokKind::QuotedName)
                throw QStringLiteral("nome de campo esperado após \"%1.\"").arg(t.text);
            n->kind = Node::Field;
            n->name = t.text;
            n->name2 = f.text;
            return n;
        }
        if (isOp("("))
        {
            ++fPos;
            // Calls are stored in lower case, so the context also receives user function names
            // that way, whereas a plain identifier reaches it as written.
            n->kind = IsAggregate(lname) ? Node::Aggregate : Node::Call;
            n->name = lname;
            if (!isOp(")"))
            {
                n->args << parseOr();
                while (isOp(","))
                {
                    ++fPos;
                    n->args << parseOr();
                }
            }
            if (n->kind == Node::Aggregate && n->args.size() > 1)
                throw QStringLiteral("%1 aceita um argumento").arg(t.text);
            // The argument becomes an expression of its own so that the context can evaluate it
            // once per row. Its text() is the whole source, not just the argument.
            if (n->kind == Node::Aggregate && !n->args.isEmpty())
                n->aggArg = std::make_shared<TReportExpression>(n->args.at(0), fSrc);
            expectOp(")");
            return n;
        }
        n->kind = Node::Ident;
        n->name = t.text;
        return n;
    }

    const QVector<Token> &fToks;
    const QString &fSrc;
    int fPos = 0;
};

// Converts without throwing: null, and text that does not parse, count as 0. Text goes through
// TextToFloat, so '1,5' is 1.5.
double Num(const QVariant &v)
{
    if (ReportFormat::IsNumeric(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
    {
        double d = 0;
        if (ReportFormat::TextToFloat(v.toString(), d))
            return d;
        return 0;
    }
    if (ReportFormat::IsDateTime(v))
    {
        // Days since 1899-12-30, as the document layouts count dates.
        const QDateTime dt = ReportFormat::ToDateTime(v);
        // The time of day becomes the fraction of a day, so dates with times can be compared and
        // subtracted as plain numbers.
        const qint64 ms = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime(dt.date(), dt.time()));
        return double(ms) / 86400000.0;
    }
    return 0;
}

QString Str(const QVariant &v)
{
    return ReportFormat::ValueToText(v);
}

bool IsText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// Compares as numbers when neither side is text, a lone null counting as 0; otherwise by the
// printed texts, with case. So 10 is above 9, but '10' is below '9', and 1.5 differs from '1.5'
// because it prints as "1,5". Callers may rely only on the sign of the result.
int Compare(const QVariant &a, const QVariant &b)
{
    if ((ReportFormat::IsNumeric(a) || ReportFormat::IsDateTime(a) || a.typeId() == QMetaType::Bool || a.isNull()) &&
        (ReportFormat::IsNumeric(b) || ReportFormat::IsDateTime(b) || b.typeId() == QMetaType::Bool || b.isNull()) &&
        !(a.isNull() && b.isNull()))
    {
        const double x = Num(a), y = Num(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return Str(a).compare(Str(b));
}

QVariant Number(double d)
{
    return QVariant(d);
}
} // namespace

// Tokens and parser live only during construction; the node tree is what remains. Parsing here
// means that a bad expression fails when the report text is loaded into it, not at evaluation.
TReportExpression::TReportExpression(const QString &text) : fText(text)
{
    try
    {
        const QVector<Token> toks = Tokenize(text);
        Parser p(toks, text);
        fRoot = p.parseAll();
    }
    catch (const QString &reason)
    {
        throw EReportError(QStringLiteral("Expressão inválida: %1: %2").arg(text, reason));
    }
}

// Shares the node with the outer tree instead of parsing the text again.
TReportExpression::TReportExpression(std::shared_ptr<Node> root, const QString &text)
    : fText(text), fRoot(std::move(root))
{}

TReportExpression::~TReportExpression() = default;

namespace
{
// Declared ahead because Builtin and Eval call each other.
QVariant Eval(const Node &n, TReportExprContext &ctx);

// Returns false only for a name it does not know, and Eval then asks the context; a user function
// therefore cannot replace a built-in one. Arguments come as nodes, not values, so each function
// decides which of them to evaluate.
bool Builtin(const QString &name, const QVector<NodeP> &argNodes, TReportExprContext &ctx, QVariant &out)
{
    // Evaluates the node anew on every call, so a value needed twice is better kept in a local. An
    // index past the end gives an invalid QVariant.
    auto arg = [&](int i) { return i < argNodes.size() ? Eval(*argNodes.at(i), ctx) : QVariant(); };
    auto need = [&](int count) {
        if (argNodes.size() != count)
            throw EReportError(QStringLiteral("Função %1 espera %2 argumento(s).").arg(name).arg(count));
    };
    if (name == QLatin1String("iif"))
    {
        need(3);
        const QVariant c = arg(0);
        // Only the chosen branch is evaluated, so an unknown field or failing call in the other
        // one does no harm.
        out = (c.typeId() == QMetaType::Bool ? c.toBool() : Num(c) != 0) ? arg(1) : arg(2);
        return true;
    }
    if (name == QLatin1String("formatfloat"))
    {
        need(2);
        out = ReportFormat::FormatFloat(Str(arg(0)), Num(arg(1)));
        return true;
    }
    if (name == QLatin1String("formatdatetime"))
    {
        need(2);
        const QVariant v = arg(1);
        // A value that is not a date, null included, gives an empty text instead of an error.
        out = ReportFormat::IsDateTime(v) ? ReportFormat::FormatDateTime(Str(arg(0)), ReportFormat::ToDateTime(v))
                                          : QString();
        return true;
    }
    if (name == QLatin1String("format"))
    {
        // need(1) throws here, since the list is empty. Beyond the pattern the count is free, and
        // FormatPattern complains if values run short.
        if (argNodes.isEmpty())
            need(1);
        QVariantList values;
        for (int i = 1; i < argNodes.size(); ++i)
            values << arg(i);
        out = ReportFormat::FormatPattern(Str(arg(0)), values);
        return true;
    }
    if (name == QLatin1String("trim"))
    {
        need(1);
        out = Str(arg(0)).trimmed();
        return true;
    }
    if (name == QLatin1String("uppercase"))
    {
        need(1);
        out = Str(arg(0)).toUpper();
        return true;
    }
    if (name == QLatin1String("lowercase"))
    {
        need(1);
        out = Str(arg(0)).toLower();
        return true;
    }
    if (name == QLatin1String("copy"))
    {
        need(3);
        const QString s = Str(arg(0));
        // Positions count from 1: Copy('abcdef', 2, 3) becomes mid(1, 3), "bcd". A start below 1
        // is raised to 1 without shortening the count, so Copy('abc', -1, 2) gives "ab".
        const int from = qMax(1, int(Num(arg(1))));
        const int count = qMax(0, int(Num(arg(2))));
        out = s.mid(from - 1, count);
        return true;
    }
    if (name == QLatin1String("length"))
    {
        need(1);
        out = qlonglong(Str(arg(0)).size());
        return true;
    }
    if (name == QLatin1String("pos"))
    {
        need(2);
        // The text sought comes first. indexOf counts from 0 and gives -1 for no match, so adding
        // 1 yields 3 for Pos('c', 'abc') and 0 for not found.
        out = qlonglong(Str(arg(1)).indexOf(Str(arg(0))) + 1);
        return true;
    }
    if (name == QLatin1String("inttostr"))
    {
        need(1);
        // Cuts toward zero instead of rounding: 2.7 gives "2" and -2.7 gives "-2".
        out = QString::number(qlonglong(std::trunc(Num(arg(0)))));
        return true;
    }
    if (name == QLatin1String("floattostr"))
    {
        need(1);
        out = ReportFormat::FloatToStr(Num(arg(0)));
        return true;
    }
    if (name == QLatin1String("strtofloat"))
    {
        need(1);
        double d = 0;
        // Stricter than Num, which would turn unreadable text into 0.
        if (!ReportFormat::TextToFloat(Str(arg(0)), d))
            throw EReportError(QStringLiteral("\"%1\" não é um número válido.").arg(Str(arg(0))));
        out = d;
        return true;
    }
    if (name == QLatin1String("round"))
    {
        // One or two arguments are valid; with another count need(2) throws. Without the second,
        // the value is rounded to a whole number.
        if (argNodes.size() != 1 && argNodes.size() != 2)
            need(2);
        out = ReportFormat::RoundHalfAway(Num(arg(0)), argNodes.size() == 2 ? int(Num(arg(1))) : 0);
        return true;
    }
    return false;
}

// Walks the tree recursively and keeps no state of its own, so one tree can be evaluated again for
// each row. Names the context refuses end as EReportError.
QVariant Eval(const Node &n, TReportExprContext &ctx)
{
    switch (n.kind)
    {
    case Node::Literal: return n.value;
    case Node::Ident:
    {
        QVariant v;
        if (!ctx.identifier(n.name, v))
            throw EReportError(QStringLiteral("Identificador desconhecido: %1").arg(n.name));
        return v;
    }
    case Node::Field:
    {
        QVariant v;
        if (!ctx.field(n.name, n.name2, v))
            throw EReportError(QStringLiteral("Campo desconhecido: %1.%2").arg(n.name, n.name2));
        return v;
    }
    case Node::Unary:
    {
        const QVariant a = Eval(*n.args.at(0), ctx);
        if (n.name == QLatin1String("not"))
            return !(a.typeId() == QMetaType::Bool ? a.toBool() : Num(a) != 0);
        return Number(-Num(a));
    }
    case Node::Binary:
    {
        const QString &op = n.name;
        if (op == QLatin1String("and") || op == QLatin1String("or"))
        {
            // A value that is not Bool is true when its number is not 0, so the text '1' is true
            // and 'abc' is false. The right side runs only if the left has not settled the result.
            auto truth = [](const QVariant &v) { return v.typeId() == QMetaType::Bool ? v.toBool() : Num(v) != 0; };
            const bool a = truth(Eval(*n.args.at(0), ctx));
            if (op == QLatin1String("and") && !a)
                return false;
            if (op == QLatin1String("or") && a)
                return true;
            return truth(Eval(*n.args.at(1), ctx));
        }
        const QVariant a = Eval(*n.args.at(0), ctx);
        const QVariant b = Eval(*n.args.at(1), ctx);
        if (op == QLatin1String("+"))
        {
            // One text operand is enough to join: 'Total: ' + 1.5 gives "Total: 1,5" and '1' + 2
            // gives "12". Without text the result is a number, so a date plus 1 is a day count and
            // no longer a date.
            if (IsText(a) || IsText(b))
                return Str(a) + Str(b);
            return Number(Num(a) + Num(b));
        }
        if (op == QLatin1String("-"))
            return Number(Num(a) - Num(b));
        if (op == QLatin1String("*"))
            return Number(Num(a) * Num(b));
        if (op == QLatin1String("/"))
            return Number(Num(b) == 0 ? 0 : Num(a) / Num(b));
        if (op == QLatin1String("div"))
        {
            // Both operands are cut to whole numbers before dividing: 7.9 div 2 is 3, and a
            // divisor of 0.5 becomes 0 and takes the zero branch.
            const qlonglong y = qlonglong(Num(b));
            return y == 0 ? qlonglong(0) : qlonglong(Num(a)) / y;
        }
        if (op == QLatin1String("mod"))
        {
            const qlonglong y = qlonglong(Num(b));
            // The remainder takes the sign of the left operand, as in C++: -7 mod 3 is -1.
            return y == 0 ? qlonglong(0) : qlonglong(Num(a)) % y;
        }
        const int c = Compare(a, b);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        // The parser builds no other operator, so what is left here is ">=".
        return c >= 0;
    }
    case Node::Call:
    {
        QVariant out;
        if (Builtin(n.name, n.args, ctx, out))
            return out;
        // Unlike those of built-ins, arguments for the context are all evaluated first, from left
        // to right.
        QVariantList args;
        for (const NodeP &a : n.args)
            args << Eval(*a, ctx);
        if (!ctx.function(n.name, args, out))
            throw EReportError(QStringLiteral("Função desconhecida: %1").arg(n.name));
        return out;
    }
    // The argument is passed unevaluated, because only the context knows which rows to run it
    // over.
    case Node::Aggregate: return ctx.aggregate(n.name, n.aggArg.get());
    }
    return QVariant();
}

// Expects lname in lower case. Field names are not matched, so Data.TotalPages does not count as
// mentioning TotalPages.
bool Mentions(const Node &n, const QString &lname)
{
    if ((n.kind == Node::Ident || n.kind == Node::Call || n.kind == Node::Aggregate) && n.name.toLower() == lname)
        return true;
    for (const NodeP &a : n.args)
        if (Mentions(*a, lname))
            return true;
    return false;
}
} // namespace

QVariant TReportExpression::evaluate(TReportExprContext &ctx) const
{
    if (!fRoot)
        return QVariant();
    return Eval(*fRoot, ctx);
}

bool TReportExpression::mentions(const QString &name) const
{
    return fRoot && Mentions(*fRoot, name.toLower());
}

// Cuts the text into pieces and parses every expression at once, so expand only has to evaluate
// and join. With expressions off, brackets are ordinary characters.
TReportTextTemplate::TReportTextTemplate(const QString &text, bool expressions)
{
    if (!expressions)
    {
        fPieces.push_back({text, nullptr});
        return;
    }
    QString literal;
    int i = 0;
    const int n = text.size();
    while (i < n)
    {
        const QChar c = text.at(i);
        // Only "[" is special outside an expression; a stray "]" is copied as literal text.
        if (c != QLatin1Char('['))
        {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching bracket, skipping quoted texts and nested brackets.
        int depth = 0;
        // Starts on the opening bracket itself, which brings depth to 1. Quotes hide brackets, so
        // [IIF(a, ']', 'x')] ends at the last one; a doubled quote closes and reopens, which
        // leaves the outcome unchanged.
        int k = i;
        QChar quote;
        for (; k < n; ++k)
        {
            const QChar d = text.at(k);
            if (!quote.isNull())
            {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('\'') || d == QLatin1Char('"'))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']') && --depth == 0)
                break;
        }
        // Also reached when a quote inside the brackets is left open, since it hides the closing
        // bracket.
        if (k >= n)
            throw EReportError(QStringLiteral("Expressão sem \"]\" de fechamento em: %1").arg(text));
        if (!literal.isEmpty())
            fPieces.push_back({literal, nullptr});
        literal.clear();
        fPieces.push_back({QString(), std::make_shared<TReportExpression>(text.mid(i + 1, k - i - 1))});
        // Set for any expression, even one like [1] whose value cannot change.
        fConstant = false;
        i = k + 1;
    }
    if (!literal.isEmpty())
        fPieces.push_back({literal, nullptr});
}

bool TReportTextTemplate::mentions(const QString &name) const
{
    for (const Piece &p : fPieces)
        if (p.expr && p.expr->mentions(name))
            return true;
    return false;
}
