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

    // Copies the open month into the archives as the closed period `vo`; `factor` multiplies
    // the amounts to pay out and sets the advance to 500 times it, so that two closed months
    // differ.
    void close_month(const QString& vo, int factor = 1)
    {
        kiv::db::Session s = session(QStringLiteral("SETUP"));
        copy(s, QStringLiteral("pvl"), QStringLiteral("archpvl"), vo, factor, QString());
        copy(s, QStringLiteral("cprap"), QStringLiteral("archcpp"), vo, factor,
            QStringLiteral(" where substr(typpp, 1, 1) <> 'A'"));
        copy(s, QStringLiteral("pabs"), QStringLiteral("archabs"), vo, factor,
            QStringLiteral(" where typrp = 'A'"));
        s.close();
    }

private:
    void copy(kiv::db::Session& s, const QString& from, const QString& to, const QString& vo,
        int factor, const QString& where)
    {
        QStringList names, values;
        kiv::db::Params params;
        for (const auto& f : catalog.find_table(to)->fields()) {
            names.append(f.name);
            if (f.name == u"vo") {
                values.append(QStringLiteral("?"));
                params.append(kiv::db::Value(vo));
            } else if (f.name == u"doplat" || f.name == u"zakkcs") {
                values.append(f.name + QStringLiteral(" * ?"));
                params.append(kiv::db::Value(factor));
            } else if (f.name == u"zaloha") {
                values.append(QStringLiteral("?"));
                params.append(kiv::db::Value(kiv::decimal::Decimal(500 * factor)));
            } else {
                values.append(f.name);
            }
        }
        s.exec(QStringLiteral("insert into %1 (%2) select %3 from %4%5")
                   .arg(to, names.join(u", "), values.join(u", "), from, where),
            params);
    }

public:
    QString vo_of_open_month() const { return vo(); }
};

} // namespace prints_fixture
