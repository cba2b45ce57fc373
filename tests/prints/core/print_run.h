// Running a print of the catalogue in a test: the context of the fixture company for a mode,
// a period and a range, and the scripted port for its questions.
#pragma once

#include "personnel/core/settings_store.h"
#include "prints/core/catalogue.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/support/scripted_message_port.h"

namespace prints_fixture {

inline kiv::prints::PrintContext context_of(kiv::db::Session& s, kiv::prints::PeriodMode mode,
    const QString& obdobi = {}, int od = 1, int po = 99999)
{
    kiv::prints::PrintContext c;
    c.settings = kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(s));
    c.mode = mode;
    c.obdobi = mode == kiv::prints::PeriodMode::current ? c.settings.vyub() : obdobi;
    c.range = { od, po };
    c.company = QStringLiteral("Strojírna Hradec s.r.o.");
    return c;
}

inline kiv::prints::PrintRun run_print(kiv::db::Session& s, int number,
    const kiv::prints::PrintContext& context, kiv::common::MessagePort& port)
{
    return kiv::prints::prepare_print(*kiv::prints::catalogue_print(number), s, context, port);
}

// The values of one column over the rows, as text (numbers in their canonical form).
inline QStringList column_values(const kiv::db::ResultSet& rows, const QString& column)
{
    QStringList out;
    const int c = rows.column_index(column);
    for (int r = 0; r < rows.row_count(); ++r) {
        const kiv::db::Value v = rows.value(r, c);
        out.append(v.kind() == kiv::db::Value::Kind::text ? v.text().trimmed()
                                                          : v.number().to_canonical());
    }
    return out;
}

} // namespace prints_fixture
