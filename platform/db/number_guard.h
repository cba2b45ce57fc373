// Internal: keeps numbers written into SQL text away from N fields. N fields are held as whole
// millionths, so a literal 2000 in the text stands for 0.002 and `cprac = 103` matches nothing;
// a plain whole number bound to a "?" that meets an N field is the same slip. The text of a
// statement is looked through once (per session and text): every bare number and every "?"
// that shares an expression with an N field (compared, assigned, added, inserted into its
// column, an argument of sum/min/max/coalesce beside it) is found. A literal there is refused;
// the parameters there are checked at every run to be numbers (Decimal), never plain
// whole numbers or numeric texts. Allowed: 0 (the same in any unit), a factor or divisor
// (`castka * 2`, `castka / 2`), `num(12.5)`, counts in LIMIT/OFFSET, arguments of functions
// that take counts or texts (substr, round's places, ...). See platform/db/README.md.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kiv::db::detail {

struct NumberUse
{
    // Indexes (from 1) of the parameters that meet an N field, with the field's name.
    QList<std::pair<int, QString>> number_params;
};

// Looks the text through; throws DbError for a bare number that meets an N field. The N
// fields are those of the declared tables the text names, and `extra_numbers` (the number
// columns of the session's published result sets, by their lower-case names).
NumberUse check_number_literals(
    const Catalog& catalog, const QString& sql, const QHash<QString, QSet<QString>>& extra_numbers);

// Throws DbError when a parameter that meets an N field is bound to a plain whole number, a
// logical or a numeric text.
void check_number_params(const NumberUse& use, const Params& params);

} // namespace kiv::db::detail
