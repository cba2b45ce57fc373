#include "platform/db/number_guard.h"

#include "platform/db/error.h"

#include <QHash>
#include <sqlite3.h>
#include <vector>

namespace kiv::db::detail {

namespace {

enum class Tok { ident, number, string, param, op, lparen, rparen, comma };

struct Token
{
    Tok kind;
    QString text; // identifiers in lower case
    int param = 0; // index of a parameter
};

// SQLite's lexical rules, as far as they matter here: strings, quoted identifiers, comments,
// numbers, parameters.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    int next_param = 0;
    QHash<QString, int> named;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && at(i + 1) == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'\'') {
            QString t;
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (at(i + 1) == u'\'') {
                        t += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += sql[i++];
            }
            out.push_back({ Tok::string, t });
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            QString t;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    if (close != u']' && at(i + 1) == close) {
                        t += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += sql[i++];
            }
            out.push_back({ Tok::ident, t.toLower() });
        } else if (c.isDigit() || (c == u'.' && at(i + 1).isDigit())) {
            const qsizetype b = i;
            if (c == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
                i += 2;
                while (i < n && (sql[i].isLetterOrNumber()))
                    ++i;
            } else {
                while (i < n && (sql[i].isDigit() || sql[i] == u'.' || sql[i] == u'_'))
                    ++i;
                if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                    ++i;
                    if (i < n && (sql[i] == u'+' || sql[i] == u'-'))
                        ++i;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            out.push_back({ Tok::number, sql.mid(b, i - b) });
        } else if (c.isLetter() || c == u'_') {
            const qsizetype b = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            out.push_back({ Tok::ident, sql.mid(b, i - b).toLower() });
        } else if (c == u'?') {
            ++i;
            const qsizetype b = i;
            while (i < n && sql[i].isDigit())
                ++i;
            int index = ++next_param;
            if (i > b) {
                index = sql.mid(b, i - b).toInt();
                next_param = std::max(next_param - 1, index);
            }
            out.push_back({ Tok::param, QString(), index });
        } else if ((c == u':' || c == u'@' || c == u'$') && (at(i + 1).isLetterOrNumber())) {
            const qsizetype b = i;
            ++i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            const QString name = sql.mid(b, i - b);
            auto it = named.find(name);
            if (it == named.end())
                it = named.insert(name, ++next_param);
            out.push_back({ Tok::param, QString(), *it });
        } else if (c == u'(') {
            out.push_back({ Tok::lparen, QStringLiteral("(") });
            ++i;
        } else if (c == u')') {
            out.push_back({ Tok::rparen, QStringLiteral(")") });
            ++i;
        } else if (c == u',') {
            out.push_back({ Tok::comma, QStringLiteral(",") });
            ++i;
        } else {
            static const QStringList two { QStringLiteral("||"), QStringLiteral("<="),
                QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!="),
                QStringLiteral("=="), QStringLiteral("<<"), QStringLiteral(">>"),
                QStringLiteral("->") };
            const QString pair = sql.mid(i, 2);
            if (two.contains(pair)) {
                out.push_back({ Tok::op, pair });
                i += 2;
            } else {
                out.push_back({ Tok::op, QString(c) });
                ++i;
            }
        }
    }
    return out;
}

// A statement as a tree: parenthesised groups (with the word before them) and CASE ... END.
struct Node
{
    enum Kind { token, group, case_expr } kind = token;
    Token tok { Tok::op, {} };
    QString func; // group: the identifier just before "(", lower case
    std::vector<Node> children;
};

std::vector<Node> parse(const std::vector<Token>& t, size_t& i, bool in_group, bool in_case)
{
    std::vector<Node> out;
    while (i < t.size()) {
        const Token& k = t[i];
        if (k.kind == Tok::rparen) {
            if (in_group && !in_case)
                return out;
            if (in_case) // an unbalanced text: let the engine refuse it
                return out;
            ++i;
            continue;
        }
        if (k.kind == Tok::ident && k.text == u"end" && in_case) {
            ++i;
            return out;
        }
        if (k.kind == Tok::lparen) {
            Node g;
            g.kind = Node::group;
            if (!out.empty() && out.back().kind == Node::token && out.back().tok.kind == Tok::ident)
                g.func = out.back().tok.text;
            ++i;
            g.children = parse(t, i, true, false);
            if (i < t.size() && t[i].kind == Tok::rparen)
                ++i;
            out.push_back(std::move(g));
            continue;
        }
        if (k.kind == Tok::ident && k.text == u"case") {
            Node c;
            c.kind = Node::case_expr;
            ++i;
            c.children = parse(t, i, in_group, true);
            out.push_back(std::move(c));
            continue;
        }
        Node n;
        n.tok = k;
        out.push_back(std::move(n));
        ++i;
    }
    return out;
}

bool is_word(const Node& n, QStringView w)
{
    return n.kind == Node::token && n.tok.kind == Tok::ident && n.tok.text == w;
}

bool is_zero(const QString& literal)
{
    for (QChar c : literal)
        if (c != u'0' && c != u'.' && c != u'_')
            return false;
    return true;
}

// Words that end one expression and begin another.
bool is_separator(const Node& n)
{
    static const QSet<QString> words { QStringLiteral("select"), QStringLiteral("from"),
        QStringLiteral("where"), QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("set"),
        QStringLiteral("on"), QStringLiteral("having"), QStringLiteral("group"),
        QStringLiteral("order"), QStringLiteral("by"), QStringLiteral("limit"),
        QStringLiteral("offset"), QStringLiteral("join"), QStringLiteral("union"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("into"),
        QStringLiteral("values"), QStringLiteral("returning"), QStringLiteral("using"),
        QStringLiteral("when"), QStringLiteral("then"), QStringLiteral("else"),
        QStringLiteral("do"), QStringLiteral("update"), QStringLiteral("delete"),
        QStringLiteral("insert"), QStringLiteral("with") };
    if (n.kind != Node::token)
        return false;
    if (n.tok.kind == Tok::comma)
        return true;
    if (n.tok.kind == Tok::op && n.tok.text == u";")
        return true;
    return n.tok.kind == Tok::ident && words.contains(n.tok.text);
}

// Functions whose arguments meet one another and the result (an N field among them makes the
// others amounts too).
bool is_combining(const QString& f)
{
    static const QSet<QString> names { QStringLiteral("coalesce"), QStringLiteral("ifnull"),
        QStringLiteral("nullif"), QStringLiteral("max"), QStringLiteral("min"),
        QStringLiteral("sum"), QStringLiteral("total"), QStringLiteral("avg"),
        QStringLiteral("abs"), QStringLiteral("cast"), QStringLiteral("in") };
    return names.contains(f);
}

struct Segment
{
    QString number_field; // an N field met in the expression, or empty
    bool target_number = false; // a value inserted into an N column
    QString target_field;
    QStringList literals;
    QList<int> params;
};

class Checker
{
public:
    Checker(const QSet<QString>& numbers)
        : numbers_(numbers)
    {
    }

    NumberUse use;

    // A sequence of expressions split at separators; each is judged on its own.
    void scope(
        const std::vector<Node>& nodes, const QList<std::pair<bool, QString>>* targets = nullptr)
    {
        Segment seg;
        bool pending_between = false;
        bool in_limit = false;
        int select_items = -1; // counting the items of a select list whose values are inserted
        auto close = [&]() {
            if (select_items >= 0 && targets && select_items < targets->size()) {
                seg.target_number = (*targets)[select_items].first;
                seg.target_field = (*targets)[select_items].second;
            }
            judge(seg);
            seg = Segment();
            pending_between = false;
        };
        for (size_t k = 0; k < nodes.size(); ++k) {
            const Node& n = nodes[k];
            if (is_word(n, u"and") && pending_between) {
                pending_between = false;
                continue;
            }
            if (is_separator(n)) {
                close();
                if (is_word(n, u"limit") || is_word(n, u"offset"))
                    in_limit = true;
                else if (n.tok.kind != Tok::comma)
                    in_limit = false;
                if (is_word(n, u"select"))
                    select_items = 0;
                else if (n.tok.kind == Tok::comma && select_items >= 0)
                    ++select_items;
                else
                    select_items = -1;
                continue;
            }
            if (is_word(n, u"between"))
                pending_between = true;
            if (in_limit)
                continue;
            add(nodes, k, seg);
        }
        close();
    }

    // An INSERT: its column list tells which values go into N columns.
    void statement(const std::vector<Node>& nodes, const Catalog& catalog)
    {
        size_t k = 0;
        while (k < nodes.size() && !is_word(nodes[k], u"insert") && !is_word(nodes[k], u"replace"))
            ++k;
        if (k == nodes.size()) {
            scope(nodes);
            return;
        }
        while (k < nodes.size() && !is_word(nodes[k], u"into"))
            ++k;
        ++k;
        const TableDecl* table = nullptr;
        if (k < nodes.size() && nodes[k].kind == Node::token && nodes[k].tok.kind == Tok::ident) {
            // "schema.table"
            if (k + 2 < nodes.size() && nodes[k + 1].kind == Node::token
                && nodes[k + 1].tok.text == u"." && nodes[k + 2].kind == Node::token)
                k += 2;
            table = catalog.find_table(nodes[k].tok.text);
            ++k;
        }
        QList<std::pair<bool, QString>> targets;
        auto target = [&](const QString& name) {
            bool number = numbers_.contains(name);
            if (table) {
                number = false;
                for (const Field& f : table->fields())
                    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                        number = f.type == FieldType::number;
            }
            targets.append({ number, name });
        };
        if (k < nodes.size() && nodes[k].kind == Node::group && !nodes[k].children.empty()
            && !is_word(nodes[k].children.front(), u"select")) {
            for (const Node& c : nodes[k].children)
                if (c.kind == Node::token && c.tok.kind == Tok::ident)
                    target(c.tok.text);
            ++k;
        } else if (table) {
            for (const Field& f : table->fields())
                target(f.name.toLower());
        }
        std::vector<Node> rest;
        for (; k < nodes.size(); ++k) {
            if (is_word(nodes[k], u"values")) {
                ++k;
                for (; k < nodes.size(); ++k) {
                    const Node& n = nodes[k];
                    if (n.kind == Node::group) {
                        tuple(n.children, targets);
                        continue;
                    }
                    if (n.kind == Node::token && n.tok.kind == Tok::comma)
                        continue;
                    break;
                }
                for (; k < nodes.size(); ++k)
                    rest.push_back(nodes[k]);
                break;
            }
            rest.push_back(nodes[k]);
        }
        scope(rest, &targets);
    }

private:
    const QSet<QString>& numbers_;

    void tuple(const std::vector<Node>& nodes, const QList<std::pair<bool, QString>>& targets)
    {
        std::vector<Node> item;
        int index = 0;
        auto flush = [&]() {
            Segment seg;
            if (index < targets.size()) {
                seg.target_number = targets[index].first;
                seg.target_field = targets[index].second;
            }
            for (size_t k = 0; k < item.size(); ++k)
                add(item, k, seg);
            judge(seg);
            item.clear();
            ++index;
        };
        for (const Node& n : nodes) {
            if (n.kind == Node::token && n.tok.kind == Tok::comma)
                flush();
            else
                item.push_back(n);
        }
        flush();
    }

    static bool is_factor_op(const std::vector<Node>& nodes, size_t k)
    {
        auto op = [&](size_t at, QStringView o) {
            return at < nodes.size() && nodes[at].kind == Node::token
                && nodes[at].tok.kind == Tok::op && nodes[at].tok.text == o;
        };
        return (k > 0 && (op(k - 1, u"*") || op(k - 1, u"/"))) || op(k + 1, u"*");
    }

    // Adds the node at k of `nodes` to the expression `seg`.
    void add(const std::vector<Node>& nodes, size_t k, Segment& seg)
    {
        const Node& n = nodes[k];
        switch (n.kind) {
        case Node::token:
            switch (n.tok.kind) {
            case Tok::ident:
                if (seg.number_field.isEmpty() && numbers_.contains(n.tok.text)
                    && !(k + 1 < nodes.size() && nodes[k + 1].kind == Node::group))
                    seg.number_field = n.tok.text;
                break;
            case Tok::number:
                if (!is_zero(n.tok.text) && !is_factor_op(nodes, k))
                    seg.literals << n.tok.text;
                break;
            case Tok::string: {
                const auto v = decimal::Decimal::parse(n.tok.text);
                if (v && !v->is_zero())
                    seg.literals << u'\'' + n.tok.text + u'\'';
                break;
            }
            case Tok::param:
                if (!is_factor_op(nodes, k))
                    seg.params << n.tok.param;
                break;
            default:
                break;
            }
            break;
        case Node::group:
            group(n, seg);
            break;
        case Node::case_expr:
            case_expr(n, seg);
            break;
        }
    }

    void merge(const std::vector<Node>& nodes, Segment& seg)
    {
        for (size_t k = 0; k < nodes.size(); ++k)
            add(nodes, k, seg);
    }

    void group(const Node& g, Segment& seg)
    {
        const bool query = !g.children.empty()
            && (is_word(g.children.front(), u"select") || is_word(g.children.front(), u"with")
                || is_word(g.children.front(), u"values"));
        if (query) {
            scope(g.children);
            return;
        }
        if (is_combining(g.func)) {
            merge(g.children, seg);
            return;
        }
        if (g.func == u"iif") {
            // iif(condition, a, b): a and b meet the result.
            std::vector<Node> cond;
            size_t k = 0;
            for (; k < g.children.size(); ++k) {
                const Node& c = g.children[k];
                if (c.kind == Node::token && c.tok.kind == Tok::comma)
                    break;
                cond.push_back(c);
            }
            scope(cond);
            std::vector<Node> rest(
                g.children.begin() + std::min(k + 1, g.children.size()), g.children.end());
            std::vector<Node> flat;
            for (const Node& c : rest)
                if (!(c.kind == Node::token && c.tok.kind == Tok::comma))
                    flat.push_back(c);
            merge(flat, seg);
            return;
        }
        if (g.func == u"round") {
            // round(amount, places): the places are a count.
            std::vector<Node> first;
            for (const Node& c : g.children) {
                if (c.kind == Node::token && c.tok.kind == Tok::comma)
                    break;
                first.push_back(c);
            }
            merge(first, seg);
            return;
        }
        if (g.func.isEmpty() || is_separator_word(g.func) || is_operator_word(g.func)) {
            // Plain parentheses: one expression belongs to the one around it; a condition of
            // several parts stands on its own.
            if (has_separator(g.children))
                scope(g.children);
            else
                merge(g.children, seg);
            return;
        }
        // Any other function (substr, instr, num, count, ...) or a column list: its arguments
        // are expressions of their own.
        scope(g.children);
    }

    static bool is_separator_word(const QString& w)
    {
        Node n;
        n.tok = { Tok::ident, w };
        return is_separator(n);
    }

    static bool is_operator_word(const QString& w)
    {
        static const QSet<QString> words { QStringLiteral("is"), QStringLiteral("like"),
            QStringLiteral("glob"), QStringLiteral("between"), QStringLiteral("then"),
            QStringLiteral("else"), QStringLiteral("when"), QStringLiteral("as") };
        return words.contains(w);
    }

    static bool has_separator(const std::vector<Node>& nodes)
    {
        for (const Node& n : nodes)
            if (is_separator(n))
                return true;
        return false;
    }

    void case_expr(const Node& c, Segment& seg)
    {
        // CASE [base] WHEN a THEN b ... ELSE e END: the base, its WHEN values and every result
        // meet the expression around; a WHEN condition without a base stands on its own.
        enum Part { base, when, then, else_ } part = base;
        bool has_base = false;
        std::vector<Node> cur;
        auto flush = [&]() {
            if (part == base) {
                has_base = !cur.empty();
                merge(cur, seg);
            } else if (part == when && !has_base) {
                scope(cur);
            } else {
                merge(cur, seg);
            }
            cur.clear();
        };
        for (const Node& n : c.children) {
            if (is_word(n, u"when") || is_word(n, u"then") || is_word(n, u"else")) {
                flush();
                part = is_word(n, u"when") ? when : is_word(n, u"then") ? then : else_;
                continue;
            }
            cur.push_back(n);
        }
        flush();
    }

    void judge(const Segment& seg)
    {
        const bool number = !seg.number_field.isEmpty() || seg.target_number;
        if (!number)
            return;
        const QString field = seg.number_field.isEmpty() ? seg.target_field : seg.number_field;
        if (!seg.literals.isEmpty())
            throw DbError(
                QStringLiteral("Číslo %1 zapsané v textu příkazu SQL se potkává s číselným polem "
                               "%2, které je uloženo v miliontinách: číslo patří do parametru "
                               "typu Decimal nebo do num().")
                    .arg(seg.literals.front(), field),
                SQLITE_MISUSE);
        for (int p : seg.params)
            use.number_params.append({ p, field });
    }
};

} // namespace

NumberUse check_number_literals(
    const Catalog& catalog, const QString& sql, const QHash<QString, QSet<QString>>& extra_numbers)
{
    const std::vector<Token> tokens = tokenize(sql);
    QSet<QString> numbers;
    QSet<QString> seen;
    for (const Token& t : tokens) {
        if (t.kind != Tok::ident || seen.contains(t.text))
            continue;
        seen.insert(t.text);
        // A table by its own name or by its storage ("_kmen").
        const TableDecl* table = catalog.find_table(t.text);
        if (!table && t.text.startsWith(u'_'))
            table = catalog.find_table(QStringView(t.text).mid(1));
        if (table) {
            for (const Field& f : table->fields())
                if (f.type == FieldType::number)
                    numbers.insert(f.name.toLower());
        } else if (const auto it = extra_numbers.find(t.text); it != extra_numbers.end()) {
            numbers.unite(*it);
        }
    }
    if (numbers.isEmpty())
        return {};
    size_t i = 0;
    const std::vector<Node> tree = parse(tokens, i, false, false);
    Checker checker(numbers);
    checker.statement(tree, catalog);
    return checker.use;
}

void check_number_params(const NumberUse& use, const Params& params)
{
    for (const auto& [index, field] : use.number_params) {
        if (index < 1 || index > params.size())
            continue;
        const Value& v = params[index - 1];
        const bool plain = v.kind() == Value::Kind::integer || v.kind() == Value::Kind::logical
            || (v.kind() == Value::Kind::text && decimal::Decimal::parse(v.text()).has_value());
        if (plain && !v.number().is_zero())
            throw DbError(QStringLiteral("Parametr %1 příkazu SQL se potkává s číselným polem %2, "
                                         "které je uloženo v miliontinách: hodnota %3 patří do "
                                         "parametru typu Decimal.")
                              .arg(index)
                              .arg(field, v.debug_text()),
                SQLITE_MISUSE);
    }
}

} // namespace kiv::db::detail
