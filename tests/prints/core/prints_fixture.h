// The fixture company with the year archives of the closing for the tests of the prints;
// `close_month` copies the open month into them as a closed month (the payslips, the secondary
// parts of the period and the main-employment absences).
#pragma once

#include "closing/core/archives.h"
#include "prints/core/catalogue.h"
#include "tests/support/fixture_company.h"

#include <QStringList>

namespace prints_fixture {

struct Company : kiv::testing::FixtureCompany
{
    Company()
        : FixtureCompany(kiv::closing::add_archive_tables)
    {
    }

    void close_month(const QString& vo, int factor = 1) { archive_open_month(vo, factor); }
};

} // namespace prints_fixture
