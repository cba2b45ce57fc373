// A closed year for the year closing tests: period 13/2006, four employees and the year
// archives holding their months.
#pragma once

#include "social/core/reldp.h"
#include "tests/closing/core/closing_fixture.h"

namespace year_fixture {

using namespace closing_fixture;

// The closing's tables with the pension-insurance records the year closing rebuilds.
inline kiv::db::Catalog year_catalog()
{
    // The four table sets go into one container, and the container joins the catalog last, once it
    // is complete.
    kiv::db::Catalog catalog;
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    kiv::closing::add_archive_tables(kiv);
    kiv::social::add_social_tables(kiv);
    catalog.add(kiv);
    return catalog;
}

// Expects a fresh data set. The catalog is replaced before the settings and the sessions are made,
// since both work on its tables. The settings start in 12/2006 and set_period then moves them to
// month 13.
inline void closed_year(DataSet& d)
{
    d.catalog = year_catalog();
    d.create_settings(QStringLiteral("122006"));
    Session s = d.session(QStringLiteral("SETUP"));
    DataSet::set_period(s, QStringLiteral("132006"));
    employee(s, 1, "Jan", "Dobrý", 1, 0,
        { { "dovnar", n(25) }, { "dovcer", n(20) }, { "dovkra", n(2) }, { "celkemph", n("10.5") },
            { "zalhv", n(3000) }, { "doplhv", n(100) }, { "nahrdob", n(4) },
            { "premielz", n(800) }, { "hod_end", n(12) } });
    employee(s, 2, "Eva", "Malá", 1, 3,
        { { "dovnar", n(20) }, { "dovcer", n(5) }, { "dovkra", n(1) }, { "celkemph", n(7) } });
    employee(s, 3, "Petr", "Novák", 7, 0,
        { { "dovnar", n(70) }, { "dovcer", n(3) }, { "hod_end", n(140) } });
    // Employee 4 is the one with a second part, "DP"; its twelve months stand in archcpp, while
    // the payslips in archpvl belong to employee 1.
    employee(s, 4, "Ivan", "Souběžný", 1, 0, { { "hod_end", n(30) }, { "dovnar", n(10) } });
    part(s, 4, QStringLiteral("DP"));
    for (int month = 1; month <= 12; ++month) {
        // Two digits of month and four of year: month 3 gives "032006", month 12 gives "122006".
        const QString vo = QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(2006);
        insert(s, "archpvl", { { "cprac", n(1) }, { "vo", vo }, { "danzakl", n(20000) } });
        insert(s, "archcpp", { { "cprac", n(4) }, { "vo", vo }, { "typpp", "DP" } });
    }
    // One absence in each archive, both of employee 1 and both inside a single month of the closed
    // year.
    insert(s, "archdnp",
        { { "cprac", n(1) }, { "typabs", "N" }, { "datod", QDate(2006, 3, 1) },
            { "datdo", QDate(2006, 3, 10) } });
    insert(s, "archabs",
        { { "cprac", n(1) }, { "typabs", "D" }, { "datod", QDate(2006, 7, 1) },
            { "datdo", QDate(2006, 7, 5) } });
    // Rows standing in the previous-year copies before the closing. Number 9 is none of the four
    // employees, so in year_dump these rows can be told from rows copied out of this year's
    // archives.
    insert(s, "pvlold", { { "cprac", n(9) }, { "vo", "122005" } });
    insert(s, "dnpold", { { "cprac", n(9) }, { "typabs", "N" } });
}

// The dump of the closing's tables with the previous-year copies.
inline QStringList year_dump(DataSet& d)
{
    Session s = d.session(QStringLiteral("DUMP"), 5000);
    QStringList out = dump(s);
    for (const char* table : { "pvlold", "dnpold" }) {
        // Ordering by record number keeps the lines in a fixed order, so two dumps can be compared
        // as plain lists.
        const kiv::db::ResultSet rs
            = s.query(QStringLiteral("select * from %1 order by _recno").arg(table));
        for (int r = 0; r < rs.row_count(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.column_count(); ++c)
                cells << rs.value(r, c).debug_text();
            // A line reads "pvlold:" and then the cells joined by "|"; an empty table adds no
            // line.
            out << QString::fromLatin1(table) + u':' + cells.join(u'|');
        }
    }
    return out;
}

} // namespace year_fixture
