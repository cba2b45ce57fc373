// The six posting sources: the month's payroll figures gathered into the three levels
// `c_nahraj1` (per employee, part or deduction), `c_nahraj2` (per cost centre) and
// `c_nahraj3` (per accounting unit) that the posting rules are walked over.
#pragma once

#include "payments/core/posting_engine.h"

#include <QString>

#include <array>
#include <functional>
#include <map>

namespace kiv::db {
class Session;
}
namespace kiv::personnel {
class Period;
}

namespace kiv::payments {

// The 66 figures of the wage levels, named as the payslip's fields.
const QStringList& wage_figures();

enum class PostingSource { hlavni, vedlejsi, dohoda_dc, dohoda_dp, dohoda_fu, srazky_trval };
inline constexpr std::array<PostingSource, 6> all_sources { PostingSource::hlavni,
    PostingSource::vedlejsi, PostingSource::dohoda_dc, PostingSource::dohoda_dp,
    PostingSource::dohoda_fu, PostingSource::srazky_trval };

// The wait text shown while a source is posted.
QString source_progress_text(PostingSource source);
EngineVariant source_variant(PostingSource source);
// Whether a rule belongs to the source: its `u_vybert` ("N" wages, "T" deductions) and, for the
// wage sources, its kind of employment.
bool rule_of_source(const PostingRule& rule, PostingSource source);

// The three levels of a source; `period` decides which standing deductions are in force.
// Grouped rows take a column that is neither grouped nor summed from the last row of the group
// (by record number).
std::array<PostingRows, 3> source_levels(
    kiv::db::Session& session, PostingSource source, const personnel::Period& period);

// The rows of level 1 of a source one at a time, in the order of source_levels(), none held.
void each_source_row(kiv::db::Session& session, PostingSource source,
    const personnel::Period& period, const std::function<void(const QList<ExprValue>&)>& each);
QList<ExprColumn> level1_columns(PostingSource source);

// Level 2 or 3 of a source grouped from the rows of level 1 as they come, as
// source_levels() groups them.
class LevelGrouping
{
public:
    static LevelGrouping of(PostingSource source, int seskup);
    void add(const QList<ExprValue>& row);
    // The groups in the order of their keys; the grouping is empty after.
    PostingRows take();

private:
    LevelGrouping(const QList<ExprColumn>& level1, const QString& name, const QStringList& keys,
        const QStringList& last, const QList<ExprColumn>& columns);
    enum class Role { key, last, sum };
    QString name_;
    QList<ExprColumn> columns_;
    QList<int> key_from_, key_column_; // each key's column in level 1 and in this level
    QList<int> from_; // each column's column in level 1
    QList<Role> role_;
    std::map<QStringList, int> index_;
    QList<QList<ExprValue>> rows_;
};

// The columns of each level of a source, for the rule editor's check at save (grouping 1..3).
QList<ExprColumn> source_columns(bool deductions, int seskup);

// The rule editor's check at save: the amount and the filter parsed over the columns of the
// rule's level (deductions for source "T", wages otherwise). Empty when both are valid, else
// the Czech message naming the rule, as the build would report it.
QString check_rule(const PostingRule& rule);

} // namespace kiv::payments
