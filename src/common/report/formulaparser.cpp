/*
 * Turns formula text into a tree of FormulaNode objects in two passes. The lexer splits the whole
 * text into tokens that end with one End token. The parser then descends over that list by
 * precedence, from or down through and, not and comparisons to single operands. Errors in either
 * pass throw ReportError naming a position and the whole text. The parser keeps a reference to the
 * source text, so the text must outlive it, and a nesting counter bounds its recursion through not
 * and parentheses.
 */
#include "formulaparser.h"

#include "formulaerror.h"

#include <QList>

namespace vonu::report {

// Literals and CurrentDate are constant and a field never is. Any other node is constant only when
// all its arguments are, so "CurrentDate = 5" is constant but "{T.a} = 1" is not.
bool FormulaNode::isConstant() const
{
    switch (kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Boolean:
    case Kind::Date:
    case Kind::CurrentDate:
        return true;
    case Kind::Field:
        return false;
    default:
        for (const auto &a : args)
            if (!a->isConstant())
                return false;
        return true;
    }
}

namespace {

// One lexed unit with its start offset in the source, which is used for error positions and for
// re-reading text as written.
struct Token
{
    enum class Type { End, Field, Text, Number, Word, Symbol };
    Type type;
    QString text;  // Word: lower case; Symbol: the operator or punctuation
    QString table; // Field
    double number = 0;
    qsizetype pos = 0;
};

// Produces each token with one moving position, and each call of next consumes one token or
// throws. It holds a reference to the text, so the text must outlive the lexer.
class Lexer
{
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    QList<Token> tokens()
    {
        QList<Token> out;
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size()) {
                // The End token sits at the text's length, so an error at the end reports one past
                // the last character.
                out.append({Token::Type::End, {}, {}, 0, m_pos});
                return out;
            }
            out.append(next());
        }
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    [[noreturn]] void fail(const QString &what, qsizetype at) const
    {
        throw ReportError(what + QStringLiteral(" at position ") + QString::number(at + 1) + QStringLiteral(" of: ") + m_text);
    }

    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    Token next()
    {
        const qsizetype start = m_pos;
        const QChar c = m_text.at(m_pos);
        if (c == u'{')
            return field(start);
        if (c == u'\'')
            return text(start);
        // A number may start with a point when a digit follows, so ".5" is a number but a lone "."
        // is not.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit()))
            return number(start);
        if (c.isLetter() || c == u'_') {
            while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
                ++m_pos;
            // Words are lower-cased here, so keywords match regardless of case; the parser
            // re-reads names from the source to keep their case.
            return {Token::Type::Word, m_text.mid(start, m_pos - start).toLower(), {}, 0, start};
        }
        // Two-character operators are tried first, so "<>" and "<=" are not read as "<" followed
        // by another symbol.
        static const QStringList symbols = {u"<>"_qs, u">="_qs, u"<="_qs, u"="_qs, u"<"_qs,
                                            u">"_qs,  u"("_qs,  u")"_qs,  u","_qs, u"-"_qs};
        for (const QString &s : symbols) {
            if (QStringView(m_text).mid(m_pos).startsWith(s)) {
                m_pos += s.size();
                return {Token::Type::Symbol, s, {}, 0, start};
            }
        }
        fail(QStringLiteral("Unexpected character '") + c + u'\'', start);
    }

    Token field(qsizetype start)
    {
        // The field ends at the first closing brace. Its inside must be one name, a dot and one
        // name, with blanks allowed around each: "{ Pay . Amount }" gives table Pay and column
        // Amount.
        const qsizetype close = m_text.indexOf(u'}', m_pos);
        if (close < 0)
            fail(QStringLiteral("Missing '}'"), start);
        const QString inside = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        const qsizetype dot = inside.indexOf(u'.');
        const QString table = dot < 0 ? QString() : inside.left(dot).trimmed();
        const QString column = dot < 0 ? QString() : inside.mid(dot + 1).trimmed();
        const auto isName = [](const QString &s) {
            if (s.isEmpty())
                return false;
            for (QChar ch : s)
                if (!isNameChar(ch))
                    return false;
            return true;
        };
        if (!isName(table) || !isName(column))
            fail(QStringLiteral("Not a field {Table.Column}"), start);
        m_pos = close + 1;
        return {Token::Type::Field, column, table, 0, start};
    }

    Token text(qsizetype start)
    {
        QString value = u""_qs; // never null: '' is an empty text, not a missing value
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("Unterminated text"), start);
            const QChar ch = m_text.at(m_pos++);
            if (ch == u'\'') {
                // A doubled quote inside a text stands for one quote and does not end it:
                // 'O''Brien' gives O'Brien.
                if (m_pos < m_text.size() && m_text.at(m_pos) == u'\'') {
                    value += u'\'';
                    ++m_pos;
                    continue;
                }
                return {Token::Type::Text, value, {}, 0, start};
            }
            value += ch;
        }
    }

    Token number(qsizetype start)
    {
        // Only the first point belongs to the number, so "1.2.3" lexes as 1.2 followed by .3.
        bool point = false;
        while (m_pos < m_text.size()) {
            const QChar ch = m_text.at(m_pos);
            if (ch.isDigit()) {
                ++m_pos;
            } else if (ch == u'.' && !point) {
                point = true;
                ++m_pos;
            } else {
                break;
            }
        }
        // A letter, digit or underscore right after the digits is refused, so "12abc" is an error
        // rather than 12 followed by a word.
        if (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
            fail(QStringLiteral("Not a number"), start);
        bool ok = false;
        const double v = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("Not a number"), start);
        return {Token::Type::Number, m_text.mid(start, m_pos - start), {}, v, start};
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

using Kind = FormulaNode::Kind;

FormulaTree node(Kind kind)
{
    auto n = std::make_unique<FormulaNode>();
    n->kind = kind;
    return n;
}

class Parser
{
public:
    // Lexes the whole text up front, so a lexing error throws from the constructor before any
    // parsing. m_source is a reference, so the text must outlive the parser.
    explicit Parser(const QString &text) : m_source(text), m_tokens(Lexer(text).tokens()) {}

    FormulaTree condition()
    {
        FormulaTree tree = orExpr();
        expectEnd();
        return tree;
    }

    FormulaParser::Assignment assignment()
    {
        const Token &name = peek();
        if (name.type != Token::Type::Word)
            fail(QStringLiteral("Formula name expected"));
        ++m_at;
        expectSymbol(u"="_qs);
        FormulaTree value = operand();
        // A value must be a single constant. Fields fail isConstant, and DateDiff is refused here
        // even though constant arguments would pass.
        if (!value->isConstant() || value->kind == Kind::DateDiff)
            fail(QStringLiteral("A formula value must be a constant"));
        expectEnd();
        // The name keeps its letters as written; Word tokens are lower case, so read it again.
        return {m_source.mid(name.pos, name.text.size()), std::move(value)};
    }

private:
    // Reading never moves past the End token, because each step that advances has first checked
    // that the current token is something else.
    const Token &peek() const { return m_tokens.at(m_at); }
    bool isWord(const char *w) const { return peek().type == Token::Type::Word && peek().text == QLatin1String(w); }
    bool isSymbol(const QString &s) const { return peek().type == Token::Type::Symbol && peek().text == s; }

    [[noreturn]] void fail(const QString &what) const
    {
        const Token &t = peek();
        const QString found =
            t.type == Token::Type::End ? QStringLiteral("end of formula") : u'\'' + m_source.mid(t.pos, 20) + u'\'';
        throw ReportError(what + QStringLiteral(", found ") + found + QStringLiteral(" at position ") + QString::number(t.pos + 1)
                          + QStringLiteral(" of: ") + m_source);
    }

    void expectSymbol(const QString &s)
    {
        if (!isSymbol(s))
            fail(QStringLiteral("'") + s + QStringLiteral("' expected"));
        ++m_at;
    }

    void expectEnd()
    {
        if (peek().type != Token::Type::End)
            fail(QStringLiteral("End of formula expected"));
    }

    FormulaTree joined(Kind kind, FormulaTree left, FormulaTree right)
    {
        FormulaTree n = node(kind);
        n->args.push_back(std::move(left));
        n->args.push_back(std::move(right));
        return n;
    }

    // A chain "a or b or c" is one node with every operand, so a long chain adds no depth.
    FormulaTree chain(Kind kind, const char *joiner, FormulaTree (Parser::*operandOf)())
    {
        // Without a joiner the operand is returned as it is, so "a = 1" gives a Compare node
        // rather than a one-element Or.
        FormulaTree first = (this->*operandOf)();
        if (!isWord(joiner))
            return first;
        FormulaTree n = node(kind);
        n->args.push_back(std::move(first));
        while (isWord(joiner)) {
            ++m_at;
            n->args.push_back((this->*operandOf)());
        }
        return n;
    }

    FormulaTree orExpr() { return chain(Kind::Or, "or", &Parser::andExpr); }
    FormulaTree andExpr() { return chain(Kind::And, "and", &Parser::notExpr); }

    // Each "not" and each parenthesis nests one level deeper; beyond MaxNesting the formula is
    // refused, so no formula can exhaust the stack of the parser or of those that walk the tree.
    static constexpr int MaxNesting = 200;
    // Counts depth while a guard lives. The constructor raises the counter and fails past
    // MaxNesting, and the destructor lowers it when the enclosing parse returns or throws.
    struct Nesting
    {
        Parser &parser;
        explicit Nesting(Parser &p) : parser(p)
        {
            if (++parser.m_nesting > MaxNesting)
                parser.fail(QStringLiteral("Formula nested too deeply (more than ") + QString::number(MaxNesting)
                            + QStringLiteral(" levels)"));
        }
        ~Nesting() { --parser.m_nesting; }
    };

    FormulaTree notExpr()
    {
        // Each not recurses, so "not not x" is two nested Not nodes that cost one level each.
        if (isWord("not")) {
            const Nesting deeper(*this);
            ++m_at;
            FormulaTree n = node(Kind::Not);
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    FormulaTree comparison()
    {
        // A parenthesis opens either a condition or (never in this language) a value: read a
        // condition when what follows it is one.
        if (isSymbol(u"("_qs)) {
            // The guard is held until the closing parenthesis is read, so each parenthesis nested
            // inside adds one more level.
            const Nesting deeper(*this);
            ++m_at;
            FormulaTree inner = orExpr();
            expectSymbol(u")"_qs);
            if (!inner->isCondition())
                fail(QStringLiteral("Condition expected"));
            return inner;
        }
        FormulaTree left = operand();
        static const QStringList ops = {u"="_qs, u"<>"_qs, u">"_qs, u"<"_qs, u">="_qs, u"<="_qs};
        // Both sides are plain operands, so in "a = b = c" parsing stops after "a = b" and then
        // fails on the second "=".
        if (peek().type == Token::Type::Symbol && ops.contains(peek().text)) {
            FormulaTree n = node(Kind::Compare);
            n->op = peek().text;
            ++m_at;
            n->args.push_back(std::move(left));
            n->args.push_back(operand());
            return n;
        }
        if (isWord("like")) {
            ++m_at;
            FormulaTree pattern = operand();
            // The pattern must be a literal, so a field or a date after like is refused; a number
            // is accepted as written.
            if (pattern->kind != Kind::Text && pattern->kind != Kind::Number)
                fail(QStringLiteral("A pattern after 'like' must be a text or a number"));
            return joined(Kind::Like, std::move(left), std::move(pattern));
        }
        if (isWord("in")) {
            ++m_at;
            FormulaTree n = node(Kind::InRange);
            n->args.push_back(std::move(left));
            n->args.push_back(operand());
            if (!isWord("to"))
                fail(QStringLiteral("'to' expected"));
            ++m_at;
            n->args.push_back(operand());
            // Only the bounds must be constant and the left side may be a field: "{T.n} in 1 to
            // 10" gives an InRange node with three args.
            if (!n->args[1]->isConstant() || !n->args[2]->isConstant())
                fail(QStringLiteral("The bounds of 'in ... to ...' must be constants"));
            return n;
        }
        // A lone TRUE or FALSE stands as a condition by itself; any other bare operand, such as a
        // field, needs a comparison.
        if (left->kind == Kind::Boolean)
            return left;
        fail(QStringLiteral("Comparison expected"));
    }

    int wholeNumber()
    {
        bool negative = false;
        if (isSymbol(u"-"_qs)) {
            negative = true;
            ++m_at;
        }
        // The decimal point is looked for in the token text, so "2.0" is refused even though its
        // value is whole.
        if (peek().type != Token::Type::Number || peek().text.contains(u'.'))
            fail(QStringLiteral("Whole number expected"));
        const double v = peek().number;
        ++m_at;
        // Only the upper bound is checked, and before the sign is applied, so -100000 is the most
        // negative value accepted; an impossible day or month is left for the QDate check.
        if (v > 100000)
            fail(QStringLiteral("Number too large"));
        return negative ? -int(v) : int(v);
    }

    FormulaTree operand()
    {
        const Token &t = peek();
        switch (t.type) {
        case Token::Type::Field: {
            FormulaTree n = node(Kind::Field);
            n->table = t.table;
            n->column = t.text;
            ++m_at;
            return n;
        }
        case Token::Type::Text: {
            FormulaTree n = node(Kind::Text);
            n->value = t.text;
            ++m_at;
            return n;
        }
        case Token::Type::Number: {
            FormulaTree n = node(Kind::Number);
            n->value = t.number;
            ++m_at;
            return n;
        }
        case Token::Type::Symbol:
            // A minus is part of a number only directly before a number token. The next token
            // exists because the current one is not End.
            if (t.text == u"-"_qs && m_tokens.at(m_at + 1).type == Token::Type::Number) {
                ++m_at;
                FormulaTree n = node(Kind::Number);
                // The sign is applied to the value, so "- 5" and "-5" both give -5.
                n->value = -peek().number;
                ++m_at;
                return n;
            }
            break;
        case Token::Type::Word:
            if (t.text == u"true"_qs || t.text == u"false"_qs) {
                FormulaTree n = node(Kind::Boolean);
                n->value = t.text == u"true"_qs;
                ++m_at;
                return n;
            }
            if (t.text == u"currentdate"_qs) {
                ++m_at;
                return node(Kind::CurrentDate);
            }
            // date takes three whole numbers separated by commas, and together they must make a
            // valid QDate.
            if (t.text == u"date"_qs) {
                ++m_at;
                expectSymbol(u"("_qs);
                const int y = wholeNumber();
                expectSymbol(u","_qs);
                const int m = wholeNumber();
                expectSymbol(u","_qs);
                const int d = wholeNumber();
                const QDate date(y, m, d);
                if (!date.isValid())
                    fail(QStringLiteral("Not a valid date"));
                expectSymbol(u")"_qs);
                FormulaTree n = node(Kind::Date);
                n->value = date;
                return n;
            }
            if (t.text == u"datediff"_qs) {
                ++m_at;
                expectSymbol(u"("_qs);
                if (peek().type != Token::Type::Text)
                    fail(QStringLiteral("Interval text expected"));
                FormulaTree n = node(Kind::DateDiff);
                // The interval text is compared lower-cased, so 'D' is accepted too, and only days
                // are supported.
                n->op = peek().text.toLower();
                if (n->op != u"d"_qs)
                    fail(QStringLiteral("Only the interval 'd' is supported"));
                ++m_at;
                expectSymbol(u","_qs);
                // Both arguments are full operands, so fields are allowed; they are kept in args
                // in the order written.
                n->args.push_back(operand());
                expectSymbol(u","_qs);
                n->args.push_back(operand());
                expectSymbol(u")"_qs);
                return n;
            }
            break;
        case Token::Type::End:
            break;
        }
        fail(QStringLiteral("Value expected"));
    }

    const QString &m_source;
    QList<Token> m_tokens;
    qsizetype m_at = 0;
    int m_nesting = 0;
};

} // namespace

namespace FormulaParser {

FormulaTree parseCondition(const QString &text)
{
    // Blank text means no condition rather than an error.
    if (text.trimmed().isEmpty())
        return nullptr;
    return Parser(text).condition();
}

Assignment parseAssignment(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    return Parser(text).assignment();
}

} // namespace FormulaParser
} // namespace vonu::report
