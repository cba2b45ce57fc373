/*
 * Reads the payroll tables and turns them into the rows on which posting rules are evaluated, at
 * three levels of detail. `each_source_row` loads the employees, then passes on one level 1 row at
 * a time from payslips, parts of employment or standing deductions. `LevelGrouping` folds those
 * rows into levels 2 and 3, and `source_levels` does this for the three levels in a single pass.
 * Rows are plain lists matched to columns by position, so the column functions and the code that
 * fills rows must keep the same order. `check_rule` parses a rule against those same columns.
 */
#include "payments/core/posting_sources.h"

#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "platform/db/result_set.h"
#include "platform/db/row_stream.h"
#include "platform/db/session.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace kiv::payments {

using decimal::Decimal;
using kiv::db::Session;

// The order of these names is a contract: it gives the select list of `payslip_rows`, the value
// positions in a row and the columns of `wage_columns`. The names go into the SQL as they stand,
// so each must be a column of `pvl`. The list is split once, on the first call.
const QStringList& wage_figures()
{
    static const QStringList names = QStringLiteral(
        "odpr p25 p50 neodprah svathod odprdny zmzdam zmzdah podilhv doplnka dnpdny osoh zmzda "
        "soubcin dpc dpp p25k p50k sone pohot auto pripost pripl5 pripl6 pripl7 pausal natural "
        "cestnah pripojist zivpoj odstup prem placsvat dovnah ostnah odskod odskod2 minmzda ofv "
        "odvp odjub ostod premielz fksp p_blb zakld spzaklad zpzaklad pojisoc pojizdr danzakl "
        "zaklad10 danmz dan10 danost danrok dansleva danbonus cisty davkynp srazky oh zaloha "
        "stravne vyplac doplat")
                                         .split(u' ');
    return names;
}

QString source_progress_text(PostingSource source)
{
    switch (source) {
    case PostingSource::hlavni: return QStringLiteral("Prosím čekejte účtuje se HP poměr ");
    case PostingSource::vedlejsi: return QStringLiteral("Prosím čekejte účtuje se VP poměr ");
    case PostingSource::dohoda_dc: return QStringLiteral("Prosím čekejte účtuje se DČ poměr ");
    case PostingSource::dohoda_dp: return QStringLiteral("Prosím čekejte účtuje se DP poměr ");
    case PostingSource::dohoda_fu: return QStringLiteral("Prosím čekejte účtuje se FČ poměr ");
    case PostingSource::srazky_trval:
        return QStringLiteral("Prosím čekejte účtují se trvalé srážky ");
    }
    // A value without a case above gets an empty text.
    return {};
}

EngineVariant source_variant(PostingSource source)
{
    switch (source) {
    case PostingSource::hlavni:
    case PostingSource::vedlejsi: return EngineVariant::employments;
    case PostingSource::srazky_trval: return EngineVariant::deductions;
    default: return EngineVariant::agreements;
    }
}

namespace {

// The kind K and part kind P of an agreement source.
std::pair<int, QString> agreement_kind(PostingSource source)
{
    switch (source) {
    case PostingSource::dohoda_dc: return { 8, QStringLiteral("DC") };
    case PostingSource::dohoda_dp: return { 7, QStringLiteral("DP") };
    default: return { 0, QStringLiteral("FC") };
    }
}

// Deductions have no kinds, because their rows are not chosen by employment; `rule_of_source`
// decides them before it gets here.
QList<int> source_kinds(PostingSource source)
{
    switch (source) {
    case PostingSource::hlavni: return { 1, 2 };
    case PostingSource::vedlejsi: return { 3, 4 };
    case PostingSource::srazky_trval: return {};
    default: return { agreement_kind(source).first };
    }
}

// Must match, position for position, the rows built by `payslip_rows` and `part_rows`: `cprac`,
// `str`, the figures, then what `add_employee` appends. Levels 2 and 3 drop `cprac` and the names,
// since one group can hold several employees, and a rule naming them there is refused.
QList<ExprColumn> wage_columns(int level)
{
    QList<ExprColumn> c;
    if (level == 1)
        c << ExprColumn { "cprac", ValueKind::Number };
    c << ExprColumn { "str", ValueKind::Text };
    for (const QString& f : wage_figures())
        c << ExprColumn { f, ValueKind::Number };
    c << ExprColumn { "ucetj", ValueKind::Text } << ExprColumn { "druh_pom", ValueKind::Number }
      << ExprColumn { "kateg", ValueKind::Number };
    if (level == 1)
        c << ExprColumn { "jmeno", ValueKind::Text } << ExprColumn { "prijmeni", ValueKind::Text };
    return c;
}

// Unlike the wage columns, `cprac` stays at levels 2 and 3, where a group carries the value of its
// last row. Only the names are limited to level 1.
QList<ExprColumn> deduction_columns(int level)
{
    QList<ExprColumn> c { { "cprac", ValueKind::Number }, { "typsr", ValueKind::Text },
        { "nazsr", ValueKind::Text }, { "mes", ValueKind::Number }, { "str", ValueKind::Text },
        { "ucetj", ValueKind::Text }, { "druh_pom", ValueKind::Number },
        { "kateg", ValueKind::Number } };
    if (level == 1)
        c << ExprColumn { "jmeno", ValueKind::Text } << ExprColumn { "prijmeni", ValueKind::Text };
    return c;
}

struct Employee
{
    QString ucetj, jmeno, prijmeni, cstred;
    Decimal druh_pom, kateg;
};

// Loads the whole table into memory, keyed by `cprac`. If a `cprac` occurs twice, the row with the
// higher `_recno` wins, because the assignment replaces the earlier one.
std::map<Decimal, Employee> read_kmen(Session& s)
{
    std::map<Decimal, Employee> out;
    const auto rs = s.query(QStringLiteral(
        "select cprac, ucetj, jmeno, prijmeni, cstred, druh_pom, kateg from kmen order by _recno"));
    for (int i = 0; i < rs.row_count(); ++i) {
        const Decimal cprac = rs.value(i, 0).number();
        out[cprac] = { rs.value(i, 1).text().trimmed(), rs.value(i, 2).text(),
            rs.value(i, 3).text(), rs.value(i, 4).text().trimmed(), rs.value(i, 5).number(),
            rs.value(i, 6).number() };
    }
    return out;
}

// Removes trailing blanks only and keeps leading ones. Group keys are thus equal under the same
// rule by which expressions compare texts.
QString trim_right(const QString& t)
{
    int n = t.size();
    while (n > 0 && t[n - 1] == u' ')
        --n;
    return t.left(n);
}

// Appends in the order in which `wage_columns` and `deduction_columns` end; changing one means
// changing the others. `names` goes with level 1, the only level with name columns.
void add_employee(QList<ExprValue>& row, const Employee& e, bool names)
{
    row << ExprValue::of(e.ucetj) << ExprValue::of(e.druh_pom) << ExprValue::of(e.kateg);
    if (names)
        row << ExprValue::of(e.jmeno) << ExprValue::of(e.prijmeni);
}

using RowSink = std::function<void(QList<ExprValue>&)>;

// The payslips of the employees in `kinds` (and, when `main_part_only`, with a main part).
void payslip_rows(Session& s, const std::map<Decimal, Employee>& kmen, const QList<int>& kinds,
    bool main_part_only, const RowSink& sink)
{
    // Filled only when a main part is required; a main part is one whose `typpp` begins with A
    // after trimming and upper-casing.
    std::set<Decimal> with_main;
    if (main_part_only) {
        const auto parts = s.query(QStringLiteral("select cprac, typpp from cprap"));
        for (int i = 0; i < parts.row_count(); ++i)
            if (parts.value(i, 1).text().trimmed().toUpper().startsWith(u'A'))
                with_main.insert(parts.value(i, 0).number());
    }
    // Only the payslips of employees of these kinds are read (each source reads its own); the
    // test below still decides by the employee's row the posting reads.
    QStringList marks;
    // Builds one placeholder per kind, so kinds 1 and 2 give "?, ?" with two parameters. The list
    // must not be empty, or the SQL would read "in ()"; the callers here pass one or two kinds.
    kiv::db::Params params;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        params << kiv::db::Value(kiv::decimal::Decimal(kind));
    }
    const qsizetype figures = wage_figures().size();
    QList<ExprValue> row;
    for (kiv::db::RowStream rs = s.stream(QStringLiteral("select cprac, str, ")
                 + wage_figures().join(u", ")
                 + QStringLiteral(" from pvl where cprac in (select cprac from kmen where "
                                  "druh_pom in (%1)) order by _recno")
                       .arg(marks.join(u", ")),
             params);
         rs.next();) {
        const Decimal cprac = rs.value(0).number();
        const auto e = kmen.find(cprac);
        // The query can let through more than this test does. If `kmen` holds a `cprac` twice,
        // first with kind 1 and later with kind 3, the subquery for kinds 1 and 2 finds the first
        // row, but the map kept the second, so the payslip is skipped.
        if (e == kmen.end() || !kinds.contains(int(e->second.druh_pom.whole())))
            continue;
        if (main_part_only && !with_main.contains(cprac))
            continue;
        // One list is reused for all rows. The sink may change it, but must copy it to keep it
        // beyond the call.
        row.clear();
        row << ExprValue::of(cprac) << ExprValue::of(rs.value(1).text().trimmed());
        // Figures start at result column 2, after `cprac` and `str`.
        for (int f = 0; f < figures; ++f)
            row << ExprValue::of(rs.value(2 + f).number());
        add_employee(row, e->second, true);
        sink(row);
    }
}

// The parts of kind `kind`, mapped onto the payslip's figures.
void part_rows(Session& s, const std::map<Decimal, Employee>& kmen, const QString& kind,
    const RowSink& sink)
{
    // Pairs a payslip figure with the field of `cprap` that supplies it. The select list and the
    // column positions both come from this order, so a pair can be added without renumbering.
    static const std::pair<const char*, const char*> mapped[] = { { "odpr", "prach" },
        { "p25", "pres25" }, { "p50", "pres50" }, { "zmzda", "zakkcs" }, { "prem", "premkcs" },
        { "p25k", "preskcs" }, { "p50k", "pres2kcs" }, { "auto", "prauto" },
        { "pausal", "prpausal" }, { "pripost", "prost" }, { "ostnah", "nahrady" },
        { "ofv", "odfv" }, { "odjub", "odjub" }, { "ostod", "odost" }, { "premielz", "premielz" },
        { "pojisoc", "sppojist" }, { "pojizdr", "zppojist" }, { "danzakl", "danzakl" },
        { "cestnah", "cestnah" }, { "odprdny", "odprdny" }, { "sone", "sone" },
        { "pohot", "pohot" }, { "pripl5", "pripl5" }, { "natural", "natural" },
        { "pripl6", "pripl6" }, { "pripl7", "pripl7" }, { "spzaklad", "spzaklad" },
        { "zpzaklad", "zpzaklad" } };
    QStringList fields;
    for (const auto& [figure, field] : mapped)
        fields << QString::fromLatin1(field);
    // The column of the part each figure takes, -1 for a figure a part does not have.
    QList<int> source_of;
    for (const QString& figure : wage_figures()) {
        int at = -1;
        // The part's fields start at column 3, after `cprac`, `typpp` and `strd`. For example,
        // "zmzda" is the fourth pair, so m is 3 and its value is read from column 6; "neodprah"
        // has no pair and stays -1.
        for (int m = 0; m < int(std::size(mapped)); ++m)
            if (figure == QLatin1String(mapped[m].first))
                at = 3 + m;
        source_of << at;
    }
    QList<ExprValue> row;
    for (kiv::db::RowStream rs = s.stream(QStringLiteral("select cprac, typpp, strd, ")
                 + fields.join(u", ") + QStringLiteral(" from cprap order by _recno"));
         rs.next();) {
        // Compared here rather than in the SQL, so blanks and lower case in `typpp` do not lose a
        // part. `kind` itself must be upper case.
        if (rs.value(1).text().trimmed().toUpper() != kind)
            continue;
        const Decimal cprac = rs.value(0).number();
        const auto e = kmen.find(cprac);
        // Only a missing employee drops the part; the employee's own `druh_pom` is not tested,
        // unlike in `payslip_rows`.
        if (e == kmen.end())
            continue;
        row.clear();
        row << ExprValue::of(cprac) << ExprValue::of(rs.value(2).text().trimmed());
        // A figure that parts lack becomes zero instead of being left out. This keeps the row as
        // wide as a payslip row, so the same expressions and groupings work on both.
        for (int at : source_of)
            row << ExprValue::of(at < 0 ? Decimal() : rs.value(at).number());
        add_employee(row, e->second, true);
        sink(row);
    }
}

} // namespace

// `seskup` is the level; any value other than 1 gives the columns without names.
QList<ExprColumn> source_columns(bool deductions, int seskup)
{
    return deductions ? deduction_columns(seskup) : wage_columns(seskup);
}

// Returns the first problem found, the amount before the filter, or an empty text for a valid
// rule. It checks the syntax, the names and the kinds of values, but evaluates nothing, so a
// division by zero shows only when posting.
QString check_rule(const PostingRule& rule)
{
    // Only "T" selects the deduction columns; other codes are checked against the wage columns.
    const bool deductions = rule.u_vybert.trimmed().compare(u"T", Qt::CaseInsensitive) == 0;
    // A grouping outside 1 to 3 is checked as level 1, so 0 and 7 both use `c_nahraj1`. The level
    // matters: `jmeno` is accepted at level 1 and refused at 2.
    const int level = rule.seskup >= 1 && rule.seskup <= 3 ? rule.seskup : 1;
    const QList<ExprColumn> columns = source_columns(deductions, level);
    const QString set = QStringLiteral("c_nahraj%1").arg(level);
    const QString amount = check_expression(rule.oznac.trimmed(), columns, set, ValueKind::Number);
    if (!amount.isEmpty())
        return QStringLiteral("%1: výraz částky „%2“: %3")
            .arg(rule_name(rule), rule.oznac.trimmed(), amount);
    // An empty filter is allowed and not parsed, while the amount is parsed even when empty.
    if (rule.podminka.trimmed().isEmpty())
        return {};
    const QString filter
        = check_expression(rule.podminka.trimmed(), columns, set, ValueKind::Logical);
    if (!filter.isEmpty())
        return QStringLiteral("%1: podmínka „%2“: %3")
            .arg(rule_name(rule), rule.podminka.trimmed(), filter);
    return {};
}

// A deduction rule belongs to its source whatever its `druh_pom`. A wage rule needs "N" and a
// matching kind: kind 2 goes to `hlavni`, kind 4 to `vedlejsi`.
bool rule_of_source(const PostingRule& rule, PostingSource source)
{
    const QString u = rule.u_vybert.trimmed().toUpper();
    if (source == PostingSource::srazky_trval)
        return u == u"T";
    return u == u"N" && source_kinds(source).contains(rule.druh_pom);
}

// Works out once, by name, where each value comes from, so that `add` can go by position. The
// level's columns must all exist in `level1`, since a missing one gets position -1, which `add`
// would use as an index. Each key must also be among `columns`, because the search for it has no
// other end.
LevelGrouping::LevelGrouping(const QList<ExprColumn>& level1, const QString& name,
    const QStringList& keys, const QStringList& last, const QList<ExprColumn>& columns)
    : name_(name)
    , columns_(columns)
{
    const auto in_level1 = [&](const QString& wanted) {
        for (int i = 0; i < level1.size(); ++i)
            if (level1[i].name == wanted)
                return i;
        return -1;
    };
    for (const QString& k : keys) {
        key_from_ << in_level1(k);
        int i = 0;
        while (columns_[i].name != k)
            ++i;
        key_column_ << i;
    }
    for (const ExprColumn& c : columns_) {
        from_ << in_level1(c.name);
        // The order of the tests matters. A key is never summed, even when numeric like `kateg`.
        // Next come the columns named in `last` and the texts, which cannot be added; the
        // remaining numbers are summed.
        role_ << (keys.contains(c.name)                                   ? Role::key
                     : last.contains(c.name) || c.kind != ValueKind::Number ? Role::last
                                                                            : Role::sum);
    }
}

// Level 2 differs from the totals by having `str` among the keys; a `seskup` other than 2 groups
// as level 3. The order of the keys is also the sort order in `take`. Numeric codes that are not
// keys, such as `cprac` for deductions, must be listed in `last`, or they would be added up like
// amounts.
LevelGrouping LevelGrouping::of(PostingSource source, int seskup)
{
    const QString name = QStringLiteral("c_nahraj%1").arg(seskup);
    if (source == PostingSource::srazky_trval) {
        if (seskup == 2)
            return LevelGrouping(deduction_columns(1), name,
                { "typsr", "kateg", "druh_pom", "ucetj", "str" }, { "cprac", "nazsr" },
                deduction_columns(2));
        return LevelGrouping(deduction_columns(1), name, { "typsr", "kateg", "druh_pom", "ucetj" },
            { "cprac", "nazsr", "str" }, deduction_columns(3));
    }
    if (source == PostingSource::hlavni || source == PostingSource::vedlejsi) {
        if (seskup == 2)
            return LevelGrouping(wage_columns(1), name, { "kateg", "druh_pom", "ucetj", "str" }, {},
                wage_columns(2));
        return LevelGrouping(wage_columns(1), name, { "kateg", "druh_pom", "ucetj" }, { "str" },
            wage_columns(3));
    }
    if (seskup == 2)
        return LevelGrouping(
            wage_columns(1), name, { "ucetj", "str" }, { "kateg", "druh_pom" }, wage_columns(2));
    return LevelGrouping(
        wage_columns(1), name, { "ucetj" }, { "str", "kateg", "druh_pom" }, wage_columns(3));
}

// Takes a row in level 1 layout and either opens a group or merges into one. Two rows with equal
// keys and `zmzda` 100 and 250 leave one row with 350.
void LevelGrouping::add(const QList<ExprValue>& row)
{
    QStringList key;
    for (qsizetype k = 0; k < key_from_.size(); ++k) {
        const ExprValue& v = row[key_from_[k]];
        key << (v.kind == ValueKind::Text ? trim_right(v.text) : v.number.to_canonical());
    }
    auto it = index_.find(key);
    if (it == index_.end()) {
        // The first row is copied whole, so the sums start from its figures and it must not be
        // added again; hence the early return.
        QList<ExprValue> g;
        g.reserve(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            g << row[from_[i]];
        index_.emplace(key, rows_.size());
        rows_ << g;
        return;
    }
    QList<ExprValue>& g = rows_[it->second];
    for (int i = 0; i < columns_.size(); ++i) {
        switch (role_[i]) {
        case Role::key: break;
        // The group keeps the value of the row added last, so the result depends on the order in
        // which rows arrive.
        case Role::last: g[i] = row[from_[i]]; break;
        case Role::sum: g[i].number += row[from_[i]].number; break;
        }
    }
}

// Ends the grouping: gives the groups sorted by their keys and empties the object. Without any
// added row the result has a name and columns but no rows.
PostingRows LevelGrouping::take()
{
    PostingRows out;
    out.name = name_;
    out.columns = columns_;
    // Numbers sort as numbers, texts as texts: compare the key values themselves.
    QList<int> order;
    for (const auto& [key, at] : index_)
        order << at;
    // Goes through the keys in order and decides on the first difference. By number, 9 comes
    // before 10; the texts in `index_` would put "10" first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int i : key_column_) {
            const ExprValue& x = rows_[a][i];
            const ExprValue& y = rows_[b][i];
            if (x.kind == ValueKind::Number) {
                if (x.number != y.number)
                    return x.number < y.number;
            } else if (trim_right(x.text) != trim_right(y.text)) {
                return trim_right(x.text) < trim_right(y.text);
            }
        }
        return false;
    });
    for (int at : order)
        out.rows << rows_[at];
    index_.clear();
    rows_.clear();
    return out;
}

// Describes the rows that `each_source_row` delivers for the same source, position by position.
QList<ExprColumn> level1_columns(PostingSource source)
{
    return source == PostingSource::srazky_trval ? deduction_columns(1) : wage_columns(1);
}

// Calls `each` once per row, in `_recno` order within a table. `period` only matters for
// deductions; payslips and parts are not filtered by it. The wage rows share one buffer, so `each`
// must copy what it wants to keep.
void each_source_row(Session& s, PostingSource source, const personnel::Period& period,
    const std::function<void(const QList<ExprValue>&)>& each)
{
    const auto kmen = read_kmen(s);
    if (source == PostingSource::srazky_trval) {
        const auto rs = s.query(
            QStringLiteral("select cprac, typsr, nazsr, mes, datod from ptrv order by _recno"));
        for (int i = 0; i < rs.row_count(); ++i) {
            const Decimal cprac = rs.value(i, 0).number();
            const auto e = kmen.find(cprac);
            if (e == kmen.end() || !inputs::deduction_in_force(rs.value(i, 4).text(), period))
                continue;
            // Must follow `deduction_columns(1)`. `ptrv` supplies the first four values, while
            // `str` is the employee's `cstred`.
            QList<ExprValue> row { ExprValue::of(cprac),
                ExprValue::of(rs.value(i, 1).text().trimmed()),
                ExprValue::of(rs.value(i, 2).text().trimmed()),
                ExprValue::of(rs.value(i, 3).number()), ExprValue::of(e->second.cstred) };
            add_employee(row, e->second, true);
            each(row);
        }
        return;
    }
    if (source == PostingSource::hlavni || source == PostingSource::vedlejsi) {
        payslip_rows(s, kmen, source_kinds(source), false, [&](QList<ExprValue>& row) { each(row); });
        return;
    }
    const auto [kind, part] = agreement_kind(source);
    // The position is looked up by name, so it stays right when wage figures are added or removed.
    const int c_druh = PostingRows { {}, wage_columns(1), {} }.column(QStringLiteral("druh_pom"));
    // An agreement's rows post as its kind, whatever the employee's kind of employment.
    const RowSink as_kind = [&, kind = kind](QList<ExprValue>& row) {
        // Replaced before the row is passed on, so filters and groups see the agreement's kind. A
        // "DP" part of an employee with kind 1 arrives with 7.
        row[c_druh] = ExprValue::of(Decimal(kind));
        each(row);
    };
    // Payslips come first, then parts. When both fall into one group, the columns with role `last`
    // therefore end with the part's values.
    payslip_rows(s, kmen, { kind }, true, as_kind);
    part_rows(s, kmen, part, as_kind);
}

// One reading of the tables feeds the three levels, so they rest on the same rows. Level 1 is kept
// in memory in full.
std::array<PostingRows, 3> source_levels(
    Session& s, PostingSource source, const personnel::Period& period)
{
    std::array<PostingRows, 3> levels;
    levels[0].name = QStringLiteral("c_nahraj1");
    levels[0].columns = level1_columns(source);
    LevelGrouping level2 = LevelGrouping::of(source, 2), level3 = LevelGrouping::of(source, 3);
    each_source_row(s, source, period, [&](const QList<ExprValue>& row) {
        // Appending copies the row, which is needed because the source reuses its list for the
        // next one.
        levels[0].rows << row;
        level2.add(row);
        level3.add(row);
    });
    // Taken only after the pass has ended, since `take` empties the groups and later rows would
    // start new ones.
    levels[1] = level2.take();
    levels[2] = level3.take();
    return levels;
}

} // namespace kiv::payments
