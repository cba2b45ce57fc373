/*
 * Compiles the text of an amount or a condition into a typed tree once, then evaluates that tree
 * for row after row. The parser reads tokens on demand and checks the kinds of the operands as it
 * builds each node, so eval() can take the number, text or logical member it needs directly.
 * Column names become indexes during parsing, so a row given to evaluate() must have the order and
 * kinds of the column list given to parse(). A parse error travels as ParseFailure and ends in
 * Expression::parse() as a message; an arithmetic failure leaves evaluate() as ExpressionError.
 */
#include "payments/core/posting_expression.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kiv::payments {

using decimal::Decimal;

// One node of the finished tree. The defaults describe a number literal, so the parser sets only
// what differs. A sign or a `not` uses `left` alone, and a literal or a column has no children.
struct ExprNode
{
    enum class Op {
        Literal, Column, Neg, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not
    };
    Op op = Op::Literal;
    // The kind of value this node yields, not that of its operands: a comparison of two numbers is
    // Logical.
    ValueKind kind = ValueKind::Number;
    ExprValue literal;
    int column = -1;
    int depth = 1; // levels of the tree below and with this node
    std::shared_ptr<const ExprNode> left, right;
};

namespace {

using NodePtr = std::shared_ptr<const ExprNode>;

// The deepest nesting a rule may have, in brackets, negations and operators applied one to
// the result of another. The parser, the evaluation and the release of the tree recurse once
// per level, so a text of any length stays far from the end of the stack.
constexpr int max_depth = 200;

QString too_deep_message()
{
    return QStringLiteral("výraz je vnořen příliš hluboko (nejvýše %1 úrovní)").arg(max_depth);
}

struct Token
{
    enum class Type { Number, Text, Name, Symbol, End };
    Type type = Type::End;
    QString text; // the name (lower case), the symbol, or the text's content
    Decimal number;
    int position = 0; // 1-based, for messages
};

QString kind_name(ValueKind k)
{
    switch (k) {
    case ValueKind::Number: return QStringLiteral("číslo");
    case ValueKind::Text: return QStringLiteral("text");
    case ValueKind::Logical: return QStringLiteral("logická hodnota");
    }
    return {};
}

// Thrown from any depth of the parser and caught in Expression::parse(), so it does not reach
// callers.
struct ParseFailure
{
    QString message;
};

// Recursive descent with one method per precedence level, from loosest to tightest: or, and, not,
// comparison, sum, product, sign, primary. Each method consumes the tokens it understands and
// leaves the next one for its caller. An object serves one text, since the position only moves
// forward.
class Parser
{
public:
    Parser(const QString& text, const QList<ExprColumn>& columns, const QString& set_name)
        : text_(text), columns_(columns), set_name_(set_name.toLower())
    {
    }

    // parse_or() stops at the first token it cannot use, so the end must be checked here. With a
    // column zmzda, the text "zmzda 5" parses as the column alone, and the 5 is then reported at
    // position 7.
    NodePtr parse_all()
    {
        if (peek().type == Token::Type::End)
            fail(QStringLiteral("výraz je prázdný"));
        NodePtr n = parse_or();
        if (peek().type != Token::Type::End)
            fail(QStringLiteral("neočekávaný text „%1“ na pozici %2")
                     .arg(peek_source(), QString::number(peek().position)));
        return n;
    }

private:
    [[noreturn]] static void fail(const QString& m) { throw ParseFailure { m }; }

    // One level of the parser's own recursion (a bracket, a `not`, a sign), held while the
    // operand below it is parsed.
    class Level
    {
    public:
        explicit Level(int& depth) : depth_(depth)
        {
            // Throwing from a constructor means the destructor will not run, so the count is taken
            // back by hand before fail().
            if (++depth_ > max_depth) {
                --depth_;
                fail(too_deep_message());
            }
        }
        ~Level() { --depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        int& depth_;
    };

    // The token as shown in a message. A text token has lost its quotes, so they are put back, as
    // double quotes whichever kind was typed.
    QString peek_source() const
    {
        const Token& t = peek();
        return t.type == Token::Type::Text ? QStringLiteral("\"") + t.text + QStringLiteral("\"")
                                           : t.text;
    }

    // Reads the next token of the text (the end once it is read whole). Tokens are read as the
    // parser asks for them, so a text refused early is never read further.
    void lex_one() const
    {
        const int n = text_.size();
        // A reference to the member: each branch that makes a token must leave it just behind that
        // token, or the next call would read the same characters again.
        int& i = lexed_to_;
        while (i < n && text_[i].isSpace())
            ++i;
        if (i >= n) {
            // Every call past the end adds another end token, so peek() has something to return
            // however often it is asked. Its position is one past the last character.
            Token end;
            end.position = n + 1;
            tokens_.push_back(end);
            return;
        }
        {
            const QChar c = text_[i];
            Token t;
            t.position = i + 1;
            // A number may begin with a point only when a digit follows; otherwise the point
            // belongs to the branch for dotted words and qualified names.
            if (c.isDigit() || (c == u'.' && i + 1 < n && text_[i + 1].isDigit())) {
                int j = i;
                while (j < n && text_[j].isDigit())
                    ++j;
                // The point is taken only with a digit behind it, so "1.and." yields the number 1
                // and leaves ".and." to be read as an operator.
                if (j < n && text_[j] == u'.' && j + 1 < n && text_[j + 1].isDigit()) {
                    ++j;
                    while (j < n && text_[j].isDigit())
                        ++j;
                }
                const QString digits = text_.mid(i, j - i);
                const auto value = Decimal::parse(digits);
                // A letter or underscore directly after the digits is refused, so "12abc" is an
                // error and not a number followed by a name.
                if (!value || (j < n && (text_[j].isLetter() || text_[j] == u'_')))
                    fail(QStringLiteral("chybné číslo na pozici %1").arg(i + 1));
                t.type = Token::Type::Number;
                t.number = *value;
                t.text = digits;
                i = j;
            } else if (c == u'\'' || c == u'"') {
                // The text runs to the next quote of the same kind and there is no escape; a text
                // containing one kind of quote must be enclosed in the other.
                const int close = text_.indexOf(c, i + 1);
                if (close < 0)
                    fail(QStringLiteral("neukončený text na pozici %1").arg(i + 1));
                t.type = Token::Type::Text;
                t.text = text_.mid(i + 1, close - i - 1);
                i = close + 1;
            } else if (c.isLetter() || c == u'_') {
                int j = i;
                while (j < n && (text_[j].isLetterOrNumber() || text_[j] == u'_'))
                    ++j;
                t.type = Token::Type::Name;
                // Names are folded to lower case here, so keywords and columns match in any case.
                // Text literals keep theirs.
                t.text = text_.mid(i, j - i).toLower();
                i = j;
            } else if (c == u'.') {
                // .and. .or. .not. .t. .f., or the point of a qualified name (c_nahraj1.zmzda)
                const int close = text_.indexOf(u'.', i + 1);
                const QString word = close > i ? text_.mid(i + 1, close - i - 1).toLower() : QString();
                static const QStringList dotted { "and", "or", "not", "t", "f" };
                // True when the previous token is a name that ends right before this point. In
                // "c_nahraj1.zmzda" the name starts at 1 and has 9 characters, and the point is at
                // position 10. A space before the point makes it false, and the point is refused.
                const bool after_name = !tokens_.empty() && tokens_.back().type == Token::Type::Name
                    && tokens_.back().position + tokens_.back().text.size() == i + 1;
                // Dotted words are tried before the qualified name, and they keep their points in
                // the token so that ".t." differs from a column named t.
                if (dotted.contains(word)) {
                    t.type = Token::Type::Name;
                    t.text = QStringLiteral(".") + word + QStringLiteral(".");
                    i = close + 1;
                } else if (after_name && i + 1 < n && (text_[i + 1].isLetter() || text_[i + 1] == u'_')) {
                    t.type = Token::Type::Symbol;
                    t.text = QStringLiteral(".");
                    ++i;
                } else {
                    fail(QStringLiteral("nepovolený znak „.“ na pozici %1").arg(i + 1));
                }
            } else {
                static const QStringList two { "==", "<>", "!=", "<=", ">=" };
                const QString pair = text_.mid(i, 2);
                // Pairs come first, or "<=" would be read as "<" followed by "=".
                if (two.contains(pair)) {
                    t.text = pair;
                    i += 2;
                } else if (QStringLiteral("+-*/()=<>#!").contains(c)) {
                    t.text = QString(c);
                    ++i;
                } else {
                    fail(QStringLiteral("nepovolený znak „%1“ na pozici %2").arg(c).arg(i + 1));
                }
                t.type = Token::Type::Symbol;
            }
            tokens_.push_back(t);
        }
    }

    // The reference holds only until another token is read, because the growing vector may move
    // its tokens. Copy the token when parsing goes on while it is still needed.
    const Token& peek() const
    {
        while (tokens_.size() <= pos_)
            lex_one();
        return tokens_[pos_];
    }
    const Token& next()
    {
        peek();
        return tokens_[pos_++];
    }
    // Compares the whole symbol, so "<" does not match a "<=" token.
    bool is_symbol(const char* s) const
    {
        return peek().type == Token::Type::Symbol && peek().text == QLatin1String(s);
    }
    bool is_word(std::initializer_list<const char*> words) const
    {
        if (peek().type != Token::Type::Name)
            return false;
        for (const char* w : words)
            if (peek().text == QLatin1String(w))
                return true;
        return false;
    }

    // Builds an operator node and enforces the depth limit on the tree itself. Chains of operators
    // nest to the left without deepening the parser's recursion, so Level does not see them: a sum
    // of 200 numbers has depth 200 and passes, and one more addend is refused.
    static NodePtr make(ExprNode::Op op, ValueKind kind, NodePtr l = {}, NodePtr r = {})
    {
        auto n = std::make_shared<ExprNode>();
        n->op = op;
        n->kind = kind;
        n->depth = 1 + std::max(l ? l->depth : 0, r ? r->depth : 0);
        if (n->depth > max_depth)
            fail(too_deep_message());
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Called once the operands are parsed, so a syntax error in the right operand is reported
    // before a wrong kind in the left one.
    void need(const NodePtr& n, ValueKind k, const QString& what)
    {
        if (n->kind != k)
            fail(QStringLiteral("%1 vyžaduje %2, ne %3").arg(what, kind_name(k), kind_name(n->kind)));
    }

    NodePtr parse_or()
    {
        NodePtr l = parse_and();
        while (is_word({ "or", ".or." })) {
            next();
            NodePtr r = parse_and();
            need(l, ValueKind::Logical, QStringLiteral("„or“"));
            need(r, ValueKind::Logical, QStringLiteral("„or“"));
            // The result becomes the left operand of the next round, which makes the operator
            // group from the left. The loops for and, sums and products do the same: 10 - 3 - 2 is
            // (10 - 3) - 2 = 5.
            l = make(ExprNode::Op::Or, ValueKind::Logical, l, r);
        }
        return l;
    }

    NodePtr parse_and()
    {
        NodePtr l = parse_not();
        while (is_word({ "and", ".and." })) {
            next();
            NodePtr r = parse_not();
            need(l, ValueKind::Logical, QStringLiteral("„and“"));
            need(r, ValueKind::Logical, QStringLiteral("„and“"));
            l = make(ExprNode::Op::And, ValueKind::Logical, l, r);
        }
        return l;
    }

    // Sits above the comparison, so "not a = 1" negates the whole comparison and not the column a.
    NodePtr parse_not()
    {
        if (is_word({ "not", ".not." }) || is_symbol("!")) {
            next();
            // Held until the operand is parsed, so that a long run of `not` counts against the
            // limit while it recurses, before any node exists.
            const Level level(depth_);
            NodePtr operand = parse_not();
            need(operand, ValueKind::Logical, QStringLiteral("„not“"));
            return make(ExprNode::Op::Not, ValueKind::Logical, operand);
        }
        return parse_comparison();
    }

    // Takes at most one comparison. In "a = b = c" the second sign is left over and parse_all()
    // reports it.
    NodePtr parse_comparison()
    {
        NodePtr l = parse_additive();
        static const std::pair<const char*, ExprNode::Op> ops[] = { { "=", ExprNode::Op::Eq },
            { "==", ExprNode::Op::Eq }, { "<>", ExprNode::Op::Ne }, { "!=", ExprNode::Op::Ne },
            { "#", ExprNode::Op::Ne }, { "<", ExprNode::Op::Lt }, { "<=", ExprNode::Op::Le },
            { ">", ExprNode::Op::Gt }, { ">=", ExprNode::Op::Ge } };
        for (const auto& [symbol, op] : ops) {
            if (is_symbol(symbol)) {
                next();
                NodePtr r = parse_additive();
                // Only two numbers or two texts can be compared; logical values are refused even
                // with each other.
                if (l->kind == ValueKind::Logical || r->kind == ValueKind::Logical
                    || l->kind != r->kind)
                    fail(QStringLiteral("porovnání „%1“ nelze provést mezi %2 a %3")
                             .arg(QLatin1String(symbol), kind_name(l->kind), kind_name(r->kind)));
                return make(op, ValueKind::Logical, l, r);
            }
        }
        return l;
    }

    NodePtr parse_additive()
    {
        NodePtr l = parse_term();
        while (is_symbol("+") || is_symbol("-")) {
            // The flag is taken from the token at once, because parsing the right operand may move
            // the tokens.
            const bool plus = next().text == u'+';
            NodePtr r = parse_term();
            const QString what = plus ? QStringLiteral("„+“") : QStringLiteral("„-“");
            need(l, ValueKind::Number, what);
            need(r, ValueKind::Number, what);
            l = make(plus ? ExprNode::Op::Add : ExprNode::Op::Sub, ValueKind::Number, l, r);
        }
        return l;
    }

    NodePtr parse_term()
    {
        NodePtr l = parse_unary();
        while (is_symbol("*") || is_symbol("/")) {
            const bool times = next().text == u'*';
            NodePtr r = parse_unary();
            const QString what = times ? QStringLiteral("„*“") : QStringLiteral("„/“");
            need(l, ValueKind::Number, what);
            need(r, ValueKind::Number, what);
            l = make(times ? ExprNode::Op::Mul : ExprNode::Op::Div, ValueKind::Number, l, r);
        }
        return l;
    }

    // Binds tighter than multiplication, so "-a * b" is (-a) * b, and "2 - -3" is accepted.
    NodePtr parse_unary()
    {
        if (is_symbol("-") || is_symbol("+")) {
            const bool minus = next().text == u'-';
            const Level level(depth_);
            NodePtr operand = parse_unary();
            need(operand, ValueKind::Number, minus ? QStringLiteral("„-“") : QStringLiteral("„+“"));
            // A plus sign adds no node, so only the Level above counts it; a bracket is treated
            // the same way.
            return minus ? make(ExprNode::Op::Neg, ValueKind::Number, operand) : operand;
        }
        return parse_primary();
    }

    NodePtr parse_primary()
    {
        // A copy, since the parsing below reads further tokens and a reference into the vector
        // could be left dangling.
        const Token t = next();
        switch (t.type) {
        case Token::Type::Number: {
            auto n = std::make_shared<ExprNode>();
            n->literal = ExprValue::of(t.number);
            return n;
        }
        case Token::Type::Text: {
            auto n = std::make_shared<ExprNode>();
            n->kind = ValueKind::Text;
            n->literal = ExprValue::of(t.text);
            return n;
        }
        case Token::Type::Name:
            return parse_name(t);
        case Token::Type::Symbol:
            if (t.text == u'(') {
                const Level level(depth_);
                NodePtr inner = parse_or();
                // parse_or() accepts a complete inner expression, including comparisons and
                // logical operators, so a bracket can hold any kind of value; its user checks the
                // kind.
                if (!is_symbol(")"))
                    fail(QStringLiteral("chybí „)“ na pozici %1").arg(peek().position));
                next();
                return inner;
            }
            fail(QStringLiteral("neočekávaný znak „%1“ na pozici %2").arg(t.text).arg(t.position));
        case Token::Type::End:
            fail(QStringLiteral("výraz je neúplný"));
        }
        fail(QStringLiteral("výraz je neúplný"));
    }

    // Decides what a name stands for: a logical constant, a misplaced keyword, a refused function
    // call, or a column with or without its table. The order matters: keywords are tested before
    // the bracket, so "and (" is reported as an unexpected word and not as a function.
    NodePtr parse_name(const Token& t)
    {
        if (t.text == QLatin1String(".t.") || t.text == QLatin1String(".f.")) {
            auto n = std::make_shared<ExprNode>();
            n->kind = ValueKind::Logical;
            n->literal = ExprValue::of_logical(t.text == QLatin1String(".t."));
            return n;
        }
        static const QStringList reserved { "and", "or", "not", ".and.", ".or.", ".not." };
        if (reserved.contains(t.text))
            fail(QStringLiteral("neočekávané „%1“ na pozici %2").arg(t.text).arg(t.position));
        if (is_symbol("("))
            fail(QStringLiteral("volání funkce „%1“ není dovoleno").arg(t.text));
        QString name = t.text;
        if (is_symbol(".")) {
            next();
            if (peek().type != Token::Type::Name)
                fail(QStringLiteral("za „%1.“ chybí název sloupce").arg(name));
            const Token column = next();
            // Both sides are in lower case: the token from the lexer and the set's name from the
            // constructor. Only the level's own result set may be named.
            if (name != set_name_)
                fail(QStringLiteral("neznámá tabulka „%1“ (zde lze použít jen %2)")
                         .arg(name, set_name_));
            name = column.text;
            if (is_symbol("("))
                fail(QStringLiteral("volání funkce „%1“ není dovoleno").arg(name));
        }
        for (int i = 0; i < columns_.size(); ++i) {
            // The token is in lower case and the comparison is exact, so a column is found only if
            // the list gives its name in lower case. With a repeated name the first one wins.
            if (columns_[i].name == name) {
                auto n = std::make_shared<ExprNode>();
                n->op = ExprNode::Op::Column;
                n->kind = columns_[i].kind;
                // The index, not the name, is what evaluation uses; the rows must keep this column
                // order.
                n->column = i;
                return n;
            }
        }
        fail(QStringLiteral("neznámý sloupec „%1“ v %2").arg(name, set_name_));
    }

    QString text_;
    QList<ExprColumn> columns_;
    QString set_name_;
    mutable std::vector<Token> tokens_; // read so far
    mutable int lexed_to_ = 0; // where the next token's reading starts
    std::size_t pos_ = 0;
    int depth_ = 0; // levels of recursion now open
};

// Removes spaces only; tabs and other white space at the end still count in a comparison.
QString trimmed_right(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Evaluates a node by recursion, at most max_depth deep because make() refused anything deeper.
// Operators that need one operand, or may skip the second, are finished in the first switch; the
// rest have both operands computed before the second.
ExprValue eval(const ExprNode& n, const QList<ExprValue>& row)
{
    using Op = ExprNode::Op;
    switch (n.op) {
    case Op::Literal: return n.literal;
    // value() gives a default ExprValue when the row is shorter than the column list, instead of
    // reading outside it.
    case Op::Column: return row.value(n.column);
    case Op::Neg: return ExprValue::of(-eval(*n.left, row).number);
    case Op::Not: return ExprValue::of_logical(!eval(*n.left, row).logical);
    case Op::And:
        // The right side is skipped when the left decides. With x = 0, "x <> 0 and y / x > 1" is
        // false without dividing; "or" likewise stops at a true left side.
        return ExprValue::of_logical(eval(*n.left, row).logical && eval(*n.right, row).logical);
    case Op::Or:
        return ExprValue::of_logical(eval(*n.left, row).logical || eval(*n.right, row).logical);
    default: break;
    }
    const ExprValue a = eval(*n.left, row);
    const ExprValue b = eval(*n.right, row);
    switch (n.op) {
    case Op::Add: return ExprValue::of(a.number + b.number);
    case Op::Sub: return ExprValue::of(a.number - b.number);
    case Op::Mul: return ExprValue::of(a.number * b.number);
    case Op::Div:
        // Tested before dividing so that the rule gets this message directly.
        if (b.number.is_zero())
            throw ExpressionError(QStringLiteral("dělení nulou"));
        return ExprValue::of(a.number / b.number);
    default: break;
    }
    std::strong_ordering order = std::strong_ordering::equal;
    // The parser let only operands of equal kind through, so the kind of the left one speaks for
    // both.
    if (a.kind == ValueKind::Number)
        order = a.number <=> b.number;
    else {
        // Trailing spaces do not count, so "MZ  " equals "MZ", as values from padded columns need.
        // Leading spaces and letter case do count.
        const int c = QString::compare(trimmed_right(a.text), trimmed_right(b.text));
        order = c < 0 ? std::strong_ordering::less
                      : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    switch (n.op) {
    case Op::Eq: return ExprValue::of_logical(order == 0);
    case Op::Ne: return ExprValue::of_logical(order != 0);
    case Op::Lt: return ExprValue::of_logical(order < 0);
    case Op::Le: return ExprValue::of_logical(order <= 0);
    case Op::Gt: return ExprValue::of_logical(order > 0);
    case Op::Ge: return ExprValue::of_logical(order >= 0);
    default: break;
    }
    return {};
}

} // namespace

// Gives the tree, or nothing and the message in `error`. On success `error` is not touched, and it
// may be null when the caller wants no message.
std::optional<Expression> Expression::parse(const QString& text, const QList<ExprColumn>& columns,
    const QString& set_name, ValueKind result, QString* error)
{
    try {
        Parser parser(text, columns, set_name);
        NodePtr root = parser.parse_all();
        // The kind of the whole is checked last: "zmzda > 0" is well formed, yet it is refused as
        // an amount because it gives a logical value.
        if (root->kind != result)
            throw ParseFailure { QStringLiteral("výraz musí dát %1, dává %2")
                                     .arg(kind_name(result), kind_name(root->kind)) };
        Expression e;
        e.root_ = root;
        return e;
    } catch (const ParseFailure& f) {
        if (error)
            *error = f.message;
        return std::nullopt;
    }
}

// Callers need to handle one exception type for arithmetic: overflow and domain errors of the
// decimal type are restated as ExpressionError, which post() catches to stop the rule.
ExprValue Expression::evaluate(const QList<ExprValue>& row) const
{
    // Every arithmetic failure of any operator (the sign included) as the rule's own error.
    try {
        return eval(*root_, row);
    } catch (const std::overflow_error&) {
        throw ExpressionError(QStringLiteral("výsledek je příliš velký"));
    } catch (const std::domain_error&) {
        throw ExpressionError(QStringLiteral("dělení nulou"));
    }
}

// Parses and throws the tree away. An empty result means the text is valid, so a failure must
// never return an empty message; the general text covers that case.
QString check_expression(const QString& text, const QList<ExprColumn>& columns,
    const QString& set_name, ValueKind result)
{
    QString error;
    if (!Expression::parse(text, columns, set_name, result, &error))
        return error.isEmpty() ? QStringLiteral("chybný výraz") : error;
    return {};
}

} // namespace kiv::payments
