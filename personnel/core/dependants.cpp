/*
 * Chooses which rows of an employee's lists are shown and appends new ones to the cursor's buffer.
 * Both staging functions follow one path: test the right, append, fill the fields, and revert when
 * the database layer refuses a field. The caller gets either a filled buffer to store or the
 * reason for the refusal.
 */
#include "personnel/core/dependants.h"

#include "platform/db/error.h"

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::Value;
using kiv::decimal::Decimal;

void show_rows_of(Cursor& table, int cprac, const NewEntry* entry)
{
    if (entry && entry->active()) {
        QStringList marks;
        kiv::db::Params params;
        for (const NumberedRow& row : entry->rows()) {
            if (row.table != table.table())
                continue;
            // Placeholder and value are added together, so two rows give _recno in (?,?) with two
            // parameters in the same order.
            marks << QStringLiteral("?");
            params << Value(row.recno);
        }
        // Standard SQL has no empty in () list, so a condition that is false for every row takes
        // its place.
        if (marks.isEmpty())
            table.set_filter(QStringLiteral("0 = 1"));
        else
            table.set_filter(QStringLiteral("_recno in (%1)").arg(marks.join(u',')), params);
        return;
    }
    table.set_filter(QStringLiteral("cprac = ?"), { Value(Decimal(cprac)) });
}

QString stage_dependant(
    Cursor& vyzosoby, int cprac, const Dependant& dependant, const Rights& rights)
{
    if (!rights.gloprkiv)
        return QString::fromUtf16(no_right_text);
    const bool with_number = !dependant.rodci.trimmed().isEmpty();
    vyzosoby.append();
    try {
        vyzosoby.replace(u"cprac", Decimal(cprac));
        vyzosoby.replace(u"jmeno", dependant.jmeno.trimmed());
        if (with_number) {
            vyzosoby.replace(u"dat_nar", dependant.dat_nar);
            vyzosoby.replace(u"rodci", dependant.rodci);
        }
        vyzosoby.replace(u"invalidita", dependant.invalidita);
        vyzosoby.replace(u"druh", Decimal(dependant.druh));
    } catch (const kiv::db::DbError& e) {
        // Takes back the appended row; without this a half-filled row would be left in the buffer.
        vyzosoby.revert();
        return e.message();
    }
    return {};
}

// Finds the span of an optional minus, digits and a decimal part, then parses only that. In
// "-12,75x" the span is -12,75; in "12, 5" it is 12, as the comma counts only when a digit follows
// directly.
Decimal leading_number(QStringView typed)
{
    qsizetype i = 0;
    while (i < typed.size() && typed.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < typed.size() && typed.at(i) == u'-')
        ++i;
    qsizetype digits = 0;
    while (i < typed.size() && typed.at(i).isDigit()) {
        ++i;
        ++digits;
    }
    if (i + 1 < typed.size() && typed.at(i) == u',' && typed.at(i + 1).isDigit()) {
        ++i;
        while (i < typed.size() && typed.at(i).isDigit()) {
            ++i;
            ++digits;
        }
    }
    // Reached by a lone minus as well, which therefore gives 0.
    if (digits == 0)
        return {};
    return Decimal::parse(typed.mid(start, i - start)).value_or(Decimal());
}

QString stage_concurrent(
    Cursor& soubpp, int cprac, const ConcurrentEmployment& employment, const Rights& rights)
{
    if (!rights.gloprkiv)
        return QString::fromUtf16(no_right_text);
    soubpp.append();
    try {
        soubpp.replace(u"cprac", Decimal(cprac));
        soubpp.replace(u"pp", employment.pp);
        soubpp.replace(u"str", employment.str);
        soubpp.replace(u"uvazek", leading_number(employment.uvazek));
        soubpp.replace(u"kateg", Decimal(employment.kateg.value_or(3)));
    } catch (const kiv::db::DbError& e) {
        soubpp.revert();
        return e.message();
    }
    return {};
}

} // namespace kiv::personnel
