// What the tests of the social-security reports share: the payroll database with the month
// archives and the record table, and a whole number as a stored value.
#pragma once

#include "closing/core/archives.h"
#include "platform/db/value.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"

namespace kiv::social::test {

inline void declare(kiv::db::ContainerDecl& kiv)
{
    kiv::closing::add_archive_tables(kiv);
    kiv::social::add_social_tables(kiv);
}

inline kiv::db::Value num(int v)
{
    return kiv::db::Value(kiv::decimal::Decimal(v));
}

// An employer whose name needs escaping and whose town has Czech letters.
inline kiv::social::Employer sample_employer()
{
    return { QStringLiteral("Strojírna & syn"), QStringLiteral("12345678"), QStringLiteral("99"),
        QStringLiteral("Hradec Králové"), QStringLiteral("Gočárova"), QStringLiteral("5"),
        QStringLiteral("50002") };
}

} // namespace kiv::social::test
