// The fixture company with year archives for the tests of the prints: the archives get the
// fields of the current-month tables and their period `vo`, and `close_month` copies the open
// month into them as a closed month would (the payslips, the secondary parts of the period and
// the main-employment absences).
#pragma once

#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "prints/core/catalogue.h"
#include "tests/support/fixture_company.h"

#include <QStringList>

namespace prints_fixture {

inline void add_archives(kiv::db::ContainerDecl& kiv)
{
    kiv::db::TableDecl archpvl(QStringLiteral("archpvl"));
    kiv::calculation::add_payslip_fields(archpvl);
    archpvl.tag(QStringLiteral("cprac"));
    kiv::db::TableDecl archcpp(QStringLiteral("archcpp"));
    kiv::calculation::add_part_fields(archcpp);
    archcpp.tag(QStringLiteral("cprac"));
    kiv::db::TableDecl archabs(QStringLiteral("archabs"));
    kiv::inputs::add_absence_fields(archabs);
    archabs.text(QStringLiteral("vo"), 6);
    kiv.add(archpvl).add(archcpp).add(archabs);
}

struct Company : kiv::testing::FixtureCompany
{
    Company()
        : FixtureCompany(add_archives)
    {
    }

    void close_month(const QString& vo, int factor = 1) { archive_open_month(vo, factor); }
};

} // namespace prints_fixture
