// The fixture company with the year archives of the closing, for the prints of page "Tisk":
// a print run over it with the scripted port, and the values of a column of its rows.
#pragma once

#include "closing/core/archives.h"
#include "closing/prints/tisk_prints.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QStringList>

namespace tisk_fixture {

struct Company : kiv::testing::FixtureCompany
{
    Company()
        : FixtureCompany(kiv::closing::add_archive_tables)
    {
    }
};

inline kiv::prints::PrintContext context_of(kiv::db::Session& s)
{
    return kiv::closing_prints::tisk_context(s, QStringLiteral("Strojírna Hradec s.r.o."));
}

inline kiv::prints::PrintRun run_print(kiv::db::Session& s, const QString& caption,
    kiv::common::MessagePort& port, const kiv::prints::PrintContext& context)
{
    const kiv::prints::PrintDecl* d = kiv::closing_prints::tisk_print(caption);
    if (!d)
        qFatal("no print %s", qPrintable(caption));
    return kiv::prints::prepare_print(*d, s, context, port);
}

inline kiv::prints::PrintRun run_print(
    kiv::db::Session& s, const QString& caption, kiv::common::MessagePort& port)
{
    return run_print(s, caption, port, context_of(s));
}

// The values of one column over the rows, as text (numbers in their canonical form).
inline QStringList column_values(const kiv::db::ResultSet& rows, const QString& column)
{
    QStringList out;
    const int c = rows.column_index(column);
    if (c < 0)
        qFatal("no column %s", qPrintable(column));
    for (int r = 0; r < rows.row_count(); ++r) {
        const kiv::db::Value v = rows.value(r, c);
        out.append(v.kind() == kiv::db::Value::Kind::text ? v.text().trimmed()
                                                          : v.number().to_canonical());
    }
    return out;
}

} // namespace tisk_fixture
