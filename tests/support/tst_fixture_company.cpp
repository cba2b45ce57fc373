// The fixture company holds what its header promises: every kind of employment and part, the
// absences and deductions, a leaver, and a computed payslip for each employee meant to have one.
#include "tests/support/fixture_company.h"

#include <QTest>

using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;

class TstFixtureCompany : public QObject
{
    Q_OBJECT
private slots:
    void month_is_complete()
    {
        FixtureCompany company;
        kiv::db::Session s = company.session();
        auto list = [&](const QString& sql) {
            QStringList out;
            auto rs = s.query(sql);
            for (int r = 0; r < rs.row_count(); ++r)
                out.append(rs.value(r, 0).kind() == kiv::db::Value::Kind::text
                               ? rs.value(r, 0).text()
                               : QString::number(rs.value(r, 0).integer()));
            return out;
        };
        QCOMPARE(list(QStringLiteral("select distinct druh_pom from kmen order by 1")),
                 QStringList({"0", "1", "2", "3", "4", "7", "8", "9"}));
        QCOMPARE(list(QStringLiteral("select distinct typpp from cprap order by 1")),
                 QStringList({"A0", "A1", "B0", "C0", "DC", "DP", "FC"}));
        QCOMPARE(list(QStringLiteral("select distinct typsr from ptrv order by 1")),
                 QStringList({"E", "F", "N", "O", "P", "S"}));
        QCOMPARE(list(QStringLiteral("select distinct typabs from pabs order by 1")),
                 QStringList({"D", "N", "O", "V"}));
        QStringList computed;
        for (int c : company.with_payslip())
            computed.append(QString::number(c));
        QCOMPARE(list(QStringLiteral("select cprac from pvl order by cprac")),
                 computed);
        QCOMPARE(int(company.employees().size()), 12);
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from kmen where ukon_pv <> 0"))
                     .integer(),
                 qint64(1));
        // The payslip of the plain full-time employee is the engine's, not a made-up row.
        const auto net = s.scalar(QStringLiteral("select doplat from pvl where cprac = ?"),
            { Decimal(company.roles.full_time) });
        QVERIFY(net.number().units() > 0);
        s.close();
    }
};

QTEST_GUILESS_MAIN(TstFixtureCompany)
#include "tst_fixture_company.moc"
