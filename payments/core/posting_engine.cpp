/*
 * Turns posting rules and the rows of a level into accounting lines, then orders, numbers and
 * balances those lines. LevelPosting parses every rule's expressions once, post() tries each rule
 * on a row and keeps the resulting lines with the rule, and finish() hands them out rule by rule
 * together with the errors. Lines leave there without document and line numbers; uprav_upol()
 * gives them these once the document is complete. LineLimit counts the same groups while the
 * document grows, and imbalances() groups by the document number, so it belongs after
 * uprav_upol().
 */
#include "payments/core/posting_engine.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>

namespace kiv::payments {

using decimal::Decimal;

int PostingRows::column(const QString& wanted) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == wanted)
            return i;
    return -1;
}

// Only filled parts enter the bracket, and a rule with none is named by its number alone. The
// slash appears as soon as one half of the account is filled: synt 521 with a blank anal gives
// "Pravidlo č. 7 (521/)".
QString rule_name(const PostingRule& rule)
{
    QStringList parts;
    if (!rule.kod.trimmed().isEmpty())
        parts << rule.kod.trimmed();
    if (!rule.synt.trimmed().isEmpty() || !rule.anal.trimmed().isEmpty())
        parts << rule.synt.trimmed() + u'/' + rule.anal.trimmed();
    if (!rule.text.trimmed().isEmpty())
        parts << rule.text.trimmed();
    const QString number = QStringLiteral("Pravidlo č. %1").arg(rule.recno);
    return parts.isEmpty() ? number : number + QStringLiteral(" (") + parts.join(u' ') + u')';
}

namespace {

// A column the level lacks (-1) gives a default Decimal. A rule's kind is still compared with that
// value; the test is not skipped.
Decimal number_at(const QList<ExprValue>& row, int column)
{
    return column < 0 ? Decimal() : row.value(column).number;
}

QString text_at(const QList<ExprValue>& row, int column)
{
    return column < 0 ? QString() : row.value(column).text.trimmed();
}

} // namespace

LevelPosting::LevelPosting(const QList<PostingRule>& rules, const QList<ExprColumn>& columns,
    const QString& level_name, EngineVariant variant, const QString& mesic)
    : variant_(variant)
    , mesic_(mesic)
{
    // Positions are looked up once here, since post() runs for every row. A missing column stays
    // -1, which number_at() and text_at() accept.
    const auto column = [&](const char* wanted) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name == QLatin1String(wanted))
                return i;
        return -1;
    };
    c_druh_ = column("druh_pom");
    c_kateg_ = column("kateg");
    c_typsr_ = column("typsr");
    c_ucetj_ = column("ucetj");
    c_str_ = column("str");
    c_jmeno_ = column("jmeno");
    c_prijmeni_ = column("prijmeni");
    rules_.reserve(size_t(rules.size()));
    for (const PostingRule& rule : rules) {
        // A rule that fails to parse is still stored, marked as stopped, so that finish() reports
        // its error in the rule's own place.
        Rule r;
        r.rule = rule;
        QString error;
        r.amount = Expression::parse(
            rule.oznac.trimmed(), columns, level_name, ValueKind::Number, &error);
        if (!r.amount) {
            // The arg() with several texts fills all markers in one pass, so a "%1" typed into the
            // rule's expression is not taken for a marker.
            r.error = QStringLiteral("%1: výraz částky „%2“: %3")
                          .arg(rule_name(rule), rule.oznac.trimmed(), error);
            r.stopped = true;
        } else if (const QString filter_text = rule.podminka.trimmed(); !filter_text.isEmpty()) {
            // A blank condition never gets here: the filter stays unset and post() then lets every
            // row through.
            r.filter = Expression::parse(
                filter_text, columns, level_name, ValueKind::Logical, &error);
            if (!r.filter) {
                r.error = QStringLiteral("%1: podmínka „%2“: %3")
                              .arg(rule_name(rule), filter_text, error);
                r.stopped = true;
            }
        }
        // Only "M", in either case, means debit; any other text puts the amount on the credit
        // side.
        r.debit = rule.md.trimmed().compare(u"M", Qt::CaseInsensitive) == 0;
        const QString plus = rule.plus.trimmed();
        // Blank and "+" keep the computed sign; any other text reverses it.
        r.as_computed = plus.isEmpty() || plus == u'+';
        r.druh_pom = Decimal(rule.druh_pom);
        r.kateg = Decimal(rule.kateg);
        r.kod = rule.kod.trimmed();
        // The two halves run together without a separator: 521 and 100 give the account 521100.
        r.ucet = rule.synt.trimmed() + rule.anal.trimmed();
        r.ucetj = rule.ucetj.trimmed();
        r.strd = rule.strd.trimmed();
        r.vars = rule.vs1.trimmed();
        r.kore = rule.ks1.trimmed();
        r.text = rule.text.trimmed();
        r.typsr = rule.typsr.trimmed();
        rules_.push_back(std::move(r));
    }
}

// Tries every rule on one row. A rule that fails here is stopped for all later rows, but the lines
// it made from earlier rows stay and finish() still hands them out beside the error.
void LevelPosting::post(const QList<ExprValue>& row)
{
    for (Rule& r : rules_) {
        if (r.stopped)
            continue;
        Decimal value;
        Decimal signed_value;
        try {
            if (number_at(row, c_druh_) != r.druh_pom)
                continue;
            if (variant_ != EngineVariant::agreements && number_at(row, c_kateg_) != r.kateg)
                continue;
            if (variant_ == EngineVariant::deductions
                && text_at(row, c_typsr_).compare(r.typsr, Qt::CaseInsensitive) != 0)
                continue;
            // The row's kinds first, so that a rule's expression is evaluated only on the rows
            // it may post.
            value = r.amount->evaluate(row).number;
            // A zero amount writes no line, and the filter is then not evaluated at all.
            if (value.is_zero())
                continue;
            if (r.filter && !r.filter->evaluate(row).logical)
                continue;
            // evaluate() turns its own overflows into ExpressionError, so the handler for
            // overflow_error below serves this negation.
            signed_value = r.as_computed ? value : -value;
        } catch (const ExpressionError& e) {
            // Reported once; the rule writes nothing further.
            r.error = QStringLiteral("%1: %2").arg(rule_name(r.rule), e.message());
            r.stopped = true;
            continue;
        } catch (const std::overflow_error&) {
            // The reversed sign of the smallest amount.
            r.error = QStringLiteral("%1: výsledek je příliš velký").arg(rule_name(r.rule));
            r.stopped = true;
            continue;
        }
        DocumentLine line;
        line.kod = r.kod;
        line.mes = mesic_;
        line.ucet = r.ucet;
        // What the rule states wins; the row's value only fills a blank.
        line.ucetj = r.ucetj.isEmpty() ? text_at(row, c_ucetj_) : r.ucetj;
        // With str_ne set the cost centre stays empty, whatever the rule or the row holds.
        if (!r.rule.str_ne)
            line.strd = r.strd.isEmpty() ? text_at(row, c_str_) : r.strd;
        line.vars = r.vars;
        line.kore = r.kore;
        line.text = r.text;
        if (r.rule.jm)
            line.text += u' ' + text_at(row, c_jmeno_) + u' ' + text_at(row, c_prijmeni_);
        (r.debit ? line.md : line.dl) = signed_value;
        // Lines are kept per rule because rows arrive one at a time: rules A and B over rows 1 and
        // 2 must come out as A1, A2, B1, B2.
        r.lines.push_back(std::move(line));
    }
}

void LevelPosting::finish(QList<DocumentLine>& out, QStringList& errors)
{
    qsizetype count = out.size();
    for (const Rule& r : rules_)
        count += r.lines.size();
    out.reserve(count); // grown once, not doubled on the way
    for (Rule& r : rules_) {
        out.append(std::move(r.lines));
        // Drops this rule's list before the next one is appended, so the lines are not held twice
        // for long.
        r.lines = {};
        if (!r.error.isEmpty())
            errors << r.error;
    }
    // After this has_rules() is false and a further post() does nothing.
    rules_.clear();
}

void post_level(const QList<PostingRule>& rules, const PostingRows& level, EngineVariant variant,
    const QString& mesic, QList<DocumentLine>& out, QStringList& errors)
{
    LevelPosting posting(rules, level.columns, level.name, variant, mesic);
    for (const QList<ExprValue>& row : level.rows)
        posting.post(row);
    posting.finish(out, errors);
}

namespace {

QString over_limit_text(const QString& ucetj, const QString& kod)
{
    return QStringLiteral("Doklad má v účetní jednotce „%1“ a deníku „%2“ více než 9999 "
                          "řádků; čísla řádků by přetekla. Doklad nebyl vytvořen.")
        .arg(ucetj, kod);
}

} // namespace

// The counts persist between calls, so `first` must be the index of the first line not yet
// counted; an earlier index would count lines twice.
std::optional<QString> LineLimit::add(const QList<DocumentLine>& lines, qsizetype first)
{
    for (qsizetype i = first; i < lines.size(); ++i)
        ++counts_[{ lines[i].ucetj, lines[i].kod, lines[i].mes }];
    // The numbering's order: by unit and journal.
    std::optional<std::pair<QString, QString>> over;
    for (const auto& [key, count] : counts_) {
        // 9999 is the last number that fits the four digits of cpol; the 10000th line makes the
        // group refused.
        if (count <= 9999)
            continue;
        const std::pair<QString, QString> group { std::get<0>(key), std::get<1>(key) };
        if (!over || group < *over)
            over = group;
    }
    if (!over)
        return std::nullopt;
    return over_limit_text(over->first, over->second);
}

std::optional<QString> uprav_upol(QList<DocumentLine>& lines)
{
    // The order and the numbers are found over indexes first, so that a refused document is
    // left as it was and a long one is not copied.
    const QList<DocumentLine>& all = lines;
    // Each of the four keys as its rank among the document's values of it, so that the sort
    // compares numbers side by side rather than the texts of lines spread over memory; the
    // position breaks ties, as a stable sort keeps them.
    struct Key
    {
        std::array<int, 4> rank;
        qsizetype at;
    };
    std::array<QHash<QString, int>, 4> ranks;
    const auto fields = [](const DocumentLine& l) {
        return std::array<const QString*, 4> { &l.ucetj, &l.kod, &l.strd, &l.ucet };
    };
    // Collects the distinct values of each key; the zeros are placeholders until the ranks are
    // written below.
    for (const DocumentLine& l : all) {
        const auto f = fields(l);
        for (int k = 0; k < 4; ++k)
            ranks[k].insert(*f[k], 0);
    }
    // Distinct accounts 331, 336 and 521 get the ranks 0, 1 and 2.
    for (QHash<QString, int>& r : ranks) {
        QStringList values = r.keys();
        std::sort(values.begin(), values.end());
        for (int i = 0; i < values.size(); ++i)
            r[values[i]] = i;
    }
    std::vector<Key> keys(size_t(all.size()));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const auto f = fields(all[i]);
        keys[size_t(i)] = { { ranks[0].value(*f[0]), ranks[1].value(*f[1]), ranks[2].value(*f[2]),
                                ranks[3].value(*f[3]) },
            i };
    }
    // The position makes every key unique, so the unstable std::sort still gives one fixed result.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.rank, a.at) < std::tie(b.rank, b.at);
    });
    // order[i] is the old index of the line that belongs at position i.
    std::vector<qsizetype> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].at;
    std::vector<int> numbers(order.size());
    int counter = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const DocumentLine& line = all[order[i]];
        // Every line of the document is "0001": a group is the unit, month and journal.
        const bool same_group = i > 0 && all[order[i - 1]].ucetj == line.ucetj
            && all[order[i - 1]].mes == line.mes && all[order[i - 1]].kod == line.kod;
        counter = same_group ? counter + 1 : 1;
        if (counter > 9999)
            return over_limit_text(line.ucetj, line.kod);
        numbers[i] = counter;
    }
    // The lines moved into their order in place, cycle by cycle: position j takes the line
    // from order[j].
    std::vector<bool> placed(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (placed[i])
            continue;
        DocumentLine first = std::move(lines[qsizetype(i)]);
        size_t j = i;
        while (true) {
            placed[j] = true;
            const size_t from = size_t(order[j]);
            if (from == i) {
                lines[qsizetype(j)] = std::move(first);
                break;
            }
            lines[qsizetype(j)] = std::move(lines[qsizetype(from)]);
            j = from;
        }
    }
    // The numbers were counted by sorted position, so they can be written only after the move; 7
    // becomes "0007".
    for (size_t i = 0; i < order.size(); ++i) {
        DocumentLine& line = lines[qsizetype(i)];
        line.cdok = QStringLiteral("0001");
        line.cpol = QStringLiteral("%1").arg(numbers[i], 4, 10, QLatin1Char('0'));
    }
    return std::nullopt;
}

QList<Imbalance> imbalances(const QList<DocumentLine>& lines)
{
    QList<Imbalance> groups;
    for (const DocumentLine& line : lines) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Imbalance& g) {
            return g.ucetj == line.ucetj && g.kod == line.kod && g.cdok == line.cdok;
        });
        if (it == groups.end()) {
            groups.push_back({ line.ucetj, line.kod, line.cdok, {}, {} });
            // push_back() may move the list's storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->md += line.md;
        it->dl += line.dl;
    }
    groups.removeIf([](const Imbalance& g) { return g.md == g.dl; });
    return groups;
}

// Compares grand totals only. A debit of 100 in one unit and a credit of 100 in another pass here,
// while imbalances() returns both groups. An empty list balances.
bool balanced(const QList<DocumentLine>& lines)
{
    Decimal md, dl;
    for (const DocumentLine& line : lines) {
        md += line.md;
        dl += line.dl;
    }
    return md == dl;
}

} // namespace kiv::payments
