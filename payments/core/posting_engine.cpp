#include "payments/core/posting_engine.h"

#include <algorithm>
#include <map>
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

Decimal number_at(const QList<ExprValue>& row, int column)
{
    return column < 0 ? Decimal() : row.value(column).number;
}

QString text_at(const QList<ExprValue>& row, int column)
{
    return column < 0 ? QString() : row.value(column).text.trimmed();
}

} // namespace

void post_level(const QList<PostingRule>& rules, const PostingRows& level, EngineVariant variant,
    const QString& mesic, QList<DocumentLine>& out, QStringList& errors)
{
    const int c_druh = level.column(QStringLiteral("druh_pom"));
    const int c_kateg = level.column(QStringLiteral("kateg"));
    const int c_typsr = level.column(QStringLiteral("typsr"));
    const int c_ucetj = level.column(QStringLiteral("ucetj"));
    const int c_str = level.column(QStringLiteral("str"));
    const int c_jmeno = level.column(QStringLiteral("jmeno"));
    const int c_prijmeni = level.column(QStringLiteral("prijmeni"));

    for (const PostingRule& rule : rules) {
        QString error;
        const auto amount = Expression::parse(
            rule.oznac.trimmed(), level.columns, level.name, ValueKind::Number, &error);
        if (!amount) {
            errors << QStringLiteral("%1: výraz částky „%2“: %3")
                          .arg(rule_name(rule), rule.oznac.trimmed(), error);
            continue;
        }
        std::optional<Expression> filter;
        const QString filter_text = rule.podminka.trimmed();
        if (!filter_text.isEmpty()) {
            filter = Expression::parse(
                filter_text, level.columns, level.name, ValueKind::Logical, &error);
            if (!filter) {
                errors << QStringLiteral("%1: podmínka „%2“: %3")
                              .arg(rule_name(rule), filter_text, error);
                continue;
            }
        }
        const bool debit = rule.md.trimmed().compare(u"M", Qt::CaseInsensitive) == 0;
        const QString plus = rule.plus.trimmed();
        const bool as_computed = plus.isEmpty() || plus == u'+';
        for (const QList<ExprValue>& row : level.rows) {
            Decimal value;
            try {
                if (number_at(row, c_druh) != Decimal(rule.druh_pom))
                    continue;
                if (variant != EngineVariant::agreements
                    && number_at(row, c_kateg) != Decimal(rule.kateg))
                    continue;
                if (variant == EngineVariant::deductions
                    && text_at(row, c_typsr).compare(rule.typsr.trimmed(), Qt::CaseInsensitive)
                        != 0)
                    continue;
                // The row's kinds first, so that a rule's expression is evaluated only on
                // the rows it may post.
                value = amount->evaluate(row).number;
                if (value.is_zero())
                    continue;
                if (filter && !filter->evaluate(row).logical)
                    continue;
            } catch (const ExpressionError& e) {
                errors << QStringLiteral("%1: %2").arg(rule_name(rule), e.message());
                break;
            }
            DocumentLine line;
            line.kod = rule.kod.trimmed();
            line.mes = mesic;
            line.ucet = rule.synt.trimmed() + rule.anal.trimmed();
            line.ucetj = rule.ucetj.trimmed().isEmpty() ? text_at(row, c_ucetj)
                                                        : rule.ucetj.trimmed();
            if (!rule.str_ne)
                line.strd = rule.strd.trimmed().isEmpty() ? text_at(row, c_str)
                                                          : rule.strd.trimmed();
            line.vars = rule.vs1.trimmed();
            line.kore = rule.ks1.trimmed();
            line.text = rule.text.trimmed();
            if (rule.jm)
                line.text += u' ' + text_at(row, c_jmeno) + u' ' + text_at(row, c_prijmeni);
            const Decimal signed_value = as_computed ? value : -value;
            (debit ? line.md : line.dl) = signed_value;
            out.push_back(line);
        }
    }
}

namespace {

QString over_limit_text(const QString& ucetj, const QString& kod)
{
    return QStringLiteral("Doklad má v účetní jednotce „%1“ a deníku „%2“ více než 9999 "
                          "řádků; čísla řádků by přetekla. Doklad nebyl vytvořen.")
        .arg(ucetj, kod);
}

} // namespace

std::optional<QString> LineLimit::add(const QList<DocumentLine>& lines, qsizetype first)
{
    for (qsizetype i = first; i < lines.size(); ++i)
        ++counts_[{ lines[i].ucetj, lines[i].kod, lines[i].mes }];
    // The numbering's order: by unit and journal.
    std::optional<std::pair<QString, QString>> over;
    for (const auto& [key, count] : counts_) {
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
    QList<DocumentLine> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const DocumentLine& a, const DocumentLine& b) {
        return std::tie(a.ucetj, a.kod, a.strd, a.ucet) < std::tie(b.ucetj, b.kod, b.strd, b.ucet);
    });
    int counter = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        DocumentLine& line = sorted[i];
        line.cdok = QStringLiteral("0001");
        const bool same_group = i > 0 && sorted[i - 1].ucetj == line.ucetj
            && sorted[i - 1].mes == line.mes && sorted[i - 1].kod == line.kod
            && sorted[i - 1].cdok == line.cdok;
        counter = same_group ? counter + 1 : 1;
        if (counter > 9999)
            return over_limit_text(line.ucetj, line.kod);
        line.cpol = QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0'));
    }
    lines = sorted;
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
            it = groups.end() - 1;
        }
        it->md += line.md;
        it->dl += line.dl;
    }
    groups.removeIf([](const Imbalance& g) { return g.md == g.dl; });
    return groups;
}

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
