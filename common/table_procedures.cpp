/*
 * Works on the cursors of one session: finds open tables by name, counts the rows that meet field
 * conditions, blanks a current row, closes tables and rolls back. Counting checks its conditions
 * first and then takes one of two paths: a bound SQL count over the whole table, or a walk over
 * the cursor's own rows. A problem found while checking goes to the message port and gives 0, so
 * the number alone does not tell it from a count without matches.
 */
#include "common/table_procedures.h"

#include "common/message_port.h"
#include "platform/db/cursor.h"
#include "platform/db/row.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QStringList>

namespace kiv::common {

namespace {

QString quoted(const QString& identifier)
{
    // The copy is needed because QString::replace changes its object. Doubling keeps a quote
    // inside the name from ending the identifier: a"b becomes "a""b".
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void warn(MessagePort& messages, const QString& text)
{
    messages.message(text, QStringLiteral("Hlášení programu - CountRecords"), MessageIcon::warning);
}

} // namespace

qint64 COUNTRECORDS(db::Session& session, const QString& table, const QList<FieldCondition>& filter,
    MessagePort& messages, bool ignore_table_filter)
{
    db::Cursor open;
    for (const db::Cursor& c : session.cursors())
        if (c.is_open() && c.table().compare(table.trimmed(), Qt::CaseInsensitive) == 0) {
            open = c;
            break;
        }
    if (!open.is_open()) {
        warn(messages, QStringLiteral("Tabulka %1 není otevřena!").arg(table.trimmed()));
        return 0;
    }
    const db::TableDecl& decl = open.declaration();
    QStringList terms;
    db::Params params;
    QList<int> fields;
    for (const FieldCondition& condition : filter) {
        // Each condition adds to `fields`, `terms` and `params` in step, so the placeholders and
        // the values keep the same order. One unknown field ends the count before any query runs.
        const db::Field* field = decl.find_field(condition.field.trimmed());
        if (!field) {
            warn(messages,
                QStringLiteral("Tabulka %1 nemá pole %2!").arg(decl.name(), condition.field));
            return 0;
        }
        fields << decl.field_index(field->name);
        terms << quoted(field->name) + QStringLiteral(" = ?");
        params << condition.value;
    }
    if (ignore_table_filter) {
        const QString sql = QStringLiteral("select count(*) from %1%2")
                                .arg(quoted(decl.name()),
                                    terms.isEmpty() ? QString()
                                                    : QStringLiteral(" where ")
                                            + terms.join(QStringLiteral(" and ")));
        return session.scalar(sql, params).integer();
    }
    // Within the table's own filter: the rows it lets through, compared field by field.
    qint64 count = 0;
    for (const db::Row& row : open.rows()) {
        bool meets = true;
        for (int i = 0; i < filter.size() && meets; ++i)
            meets = row.value(decl.fields().at(fields.at(i)).name) == filter.at(i).value;
        count += meets ? 1 : 0;
    }
    return count;
}

bool CLEARRECORD(db::Cursor& table)
{
    if (!table.is_open() || table.bof() || table.eof())
        return false;
    for (const db::Field& field : table.declaration().fields())
        table.replace(field.name, db::Value::empty_of(field.type));
    return true;
}

bool ZAVRITABULKY(db::Session& session, const QString& tables)
{
    QStringList names;
    // SkipEmptyParts keeps an entry made of blanks, so the trim test is needed too: "Kmen, ,pabs"
    // gives kmen and pabs. Names that match no open table are passed over.
    for (const QString& name : tables.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed().toLower();
    for (db::Cursor c : session.cursors())
        if (c.is_open() && names.contains(c.table().toLower()))
            c.close();
    return true;
}

void EXITTRANS(db::Session& session)
{
    session.rollback_all();
}

} // namespace kiv::common
