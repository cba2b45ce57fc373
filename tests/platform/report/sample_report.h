// The sample payout list the report and export tests render: five employees in two cost
// centres, Czech names, dates and amounts, and the sample layout beside this file.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/renderer.h"

#include <QDate>
#include <QString>

namespace kiv::test {

// The build must define KIV_SAMPLE_LAYOUTS as a string literal, since QStringLiteral accepts
// nothing else.
inline QString sample_layout_folder()
{
    return QStringLiteral(KIV_SAMPLE_LAYOUTS);
}

// Without the extension, as render_report expects it; code that loads the file itself has to add
// ".frx".
inline const char* sample_layout_name = "tvyplaty";

inline report::MemoryDataSource sample_data()
{
    using report::Column;
    using report::ColumnType;
    // Amounts are given as decimal text, so no binary rounding enters the sums. Centre 001 makes
    // 25000.50 + 31250.25 = 56250.75, centre 002 makes 18900.00 + 22100.75 + 15000.10 = 56000.85,
    // and together they make 112251.60. sample_expected_texts holds these sums, so change both
    // together.
    report::MemoryDataSource data(QStringLiteral("c_vyplaty"),
        { Column { QStringLiteral("strd"), ColumnType::text },
            Column { QStringLiteral("cprac"), ColumnType::integer },
            Column { QStringLiteral("prijmeni"), ColumnType::text },
            Column { QStringLiteral("nastup"), ColumnType::date },
            Column { QStringLiteral("hruba"), ColumnType::number, 2 } });
    data.append_row({ QStringLiteral("001"), 1, QStringLiteral("Čermák Jiří"), QDate(2019, 3, 1),
        QStringLiteral("25000.50") });
    data.append_row({ QStringLiteral("001"), 2, QStringLiteral("Šťastná Žofie"),
        QDate(2020, 11, 15), QStringLiteral("31250.25") });
    data.append_row({ QStringLiteral("002"), 3, QStringLiteral("Růžička Ondřej"), QDate(2021, 1, 4),
        QStringLiteral("18900.00") });
    data.append_row({ QStringLiteral("002"), 4, QStringLiteral("Dvořáková Květa"),
        QDate(2018, 6, 30), QStringLiteral("22100.75") });
    data.append_row({ QStringLiteral("002"), 5, QStringLiteral("Žák Lukáš"), QDate(2022, 9, 1),
        QStringLiteral("15000.10") });
    return data;
}

inline report::Variables sample_variables()
{
    return { { QStringLiteral("gloprmajitel"), QStringLiteral("Stavby Úžlabina s.r.o.") } };
}

// The texts every output of the sample must hold: rows, Czech characters, group and report
// sums, the handed-over employer's name.
inline QStringList sample_expected_texts()
{
    // Written as the output shows them: the date 2020-11-15 as "15.11.2020", and "25000.50" with a
    // decimal comma and the currency.
    return { QStringLiteral("Výplatní listina"), QStringLiteral("Stavby Úžlabina s.r.o."),
        QStringLiteral("Čermák Jiří"), QStringLiteral("Šťastná Žofie"),
        QStringLiteral("Růžička Ondřej"), QStringLiteral("Dvořáková Květa"),
        QStringLiteral("Žák Lukáš"), QStringLiteral("15.11.2020"), QStringLiteral("25000,50 Kč"),
        QStringLiteral("56250,75 Kč"), QStringLiteral("56000,85 Kč"),
        QStringLiteral("112251,60 Kč"), QStringLiteral("Součet střediska") };
}

// Many rows in a few cost centres, for pagination.
inline report::MemoryDataSource long_data(int rows, int per_group)
{
    using report::Column;
    using report::ColumnType;
    // The columns are those of sample_data, so a layout made for one fits the other.
    report::MemoryDataSource data(QStringLiteral("c_dlouha"),
        { Column { QStringLiteral("strd"), ColumnType::text },
            Column { QStringLiteral("cprac"), ColumnType::integer },
            Column { QStringLiteral("prijmeni"), ColumnType::text },
            Column { QStringLiteral("nastup"), ColumnType::date },
            Column { QStringLiteral("hruba"), ColumnType::number, 2 } });
    // per_group must not be 0, as it divides the row index. With 5 rows and 2 per group the
    // centres run S00, S00, S01, S01, S02, so rows of a group stand together. The amount is 10000
    // + i with i % 100 as the decimals: row index 7 gives "10007.07", 123 gives "10123.23". No
    // rows give an empty source that still has its columns.
    for (int i = 0; i < rows; ++i)
        data.append_row({ QStringLiteral("S%1").arg(i / per_group, 2, 10, QChar(u'0')), i + 1,
            QStringLiteral("Zaměstnanec %1").arg(i + 1), QDate(2020, 1, 1),
            QStringLiteral("%1.%2").arg(10000 + i).arg(i % 100, 2, 10, QChar(u'0')) });
    return data;
}

} // namespace kiv::test
