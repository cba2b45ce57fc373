// The supplement pages of a part being entered: supplements priced from their hours, the
// compensations of a concurrent part, its gross income, bases and own premiums.
#include "calculation/core/supplement_pages.h"
#include "fixtures.h"
#include "scripted_port.h"

#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;

namespace {
// Checks how leaving a box of the supplement pages changes the part being entered, with no widget
// involved. The helper builds an entry of employee 1 from May 2007 settings in which some
// supplements have a rate and others only a method code. Each test then puts amounts into the
// part, calls the rule of one box and reads the result from the same part. A question to the user
// goes to a scripted port, which replies from a prepared list and records what was asked.
PartEntry entry_of(const QString& kind)
{
    kiv::personnel::Settings s = may_2007_settings();
    s.row_p2.saz1 = Decimal(20); // 20 CZK an hour
    s.row_p2.saz2 = Decimal(10); // 10 % of the average
    s.row_p2.kod2 = QStringLiteral("P");
    s.row_p2.kod3 = QStringLiteral(" S "); // no rate, method S
    s.row_p2.kod4 = QStringLiteral("P"); // no rate, method P
    PartEntry e;
    Employee emp = full_time_employee();
    emp.prunahpz = Decimal(150);
    e.ctx = context_of(emp, {}, s);
    e.part.cprac = 1;
    e.part.typpp = kind;
    return e;
}
} // namespace

class TstSupplementPages : public QObject
{
    Q_OBJECT
private slots:
    void hours_open_by_rate_or_method()
    {
        const PartEntry e = entry_of(QStringLiteral("A0"));
        // Supplements 1 and 2 open through their rate and 3 through method S, although its code
        // has blanks around it. Supplement 4 stays closed because method P without a rate gives
        // nothing to multiply the hours by.
        QVERIFY(supplement_hours_open(e.ctx.rates, 1));
        QVERIFY(supplement_hours_open(e.ctx.rates, 2));
        QVERIFY(supplement_hours_open(e.ctx.rates, 3));
        QVERIFY(!supplement_hours_open(e.ctx.rates, 4));
        QVERIFY(!supplement_hours_open(e.ctx.rates, 5));
    }

    void supplements_priced_from_hours()
    {
        PartEntry e = entry_of(QStringLiteral("A0"));
        leave_supplement_hours(e, 1, Decimal(3));
        QCOMPARE(e.part.sone, Decimal(60));
        leave_supplement_hours(e, 2, Decimal(4));
        QCOMPARE(e.part.pohot, Decimal(60)); // 4 x 150 x 10 %
        // Hours of 0 leave a computed or typed amount as it stands.
        leave_supplement_hours(e, 1, Decimal(0));
        QCOMPARE(e.part.sone, Decimal(60));
        e.part.prost = Decimal(77);
        // If 0 hours were priced like any others, the typed 77 would be overwritten.
        leave_supplement_hours(e, 4, Decimal(0));
        QCOMPARE(e.part.prost, Decimal(77));
    }

    void compensations_of_a_concurrent_part()
    {
        PartEntry e = entry_of(QStringLiteral("B0"));
        auto a = [](const char* kind, const char* part, int amount, int cprac = 1) {
            kiv::inputs::Absence x = absence(QString::fromLatin1(kind), QDate(2007, 5, 2),
                QDate(2007, 5, 3), QString::fromLatin1(part));
            x.kcsabs = Decimal(amount);
            x.cprac = cprac;
            return x;
        };
        // The sum is 100 + 20 + 7 = 127. "B" and "b0" both match the part B0, so neither case nor
        // a missing digit matters; the 300 belongs to part A and the 5 to employee 2.
        const std::vector<kiv::inputs::Absence> absences {
            a("D", "B", 100),
            a("Q", "b0", 20),
            a("N", "B", 1000), // sickness: not a compensation
            a("D", "A", 300),
            a("D", "B", 5, 2),
            a("&", "B", 7),
        };
        leave_concurrent_pausal(e, absences);
        QCOMPARE(e.part.nahrady, Decimal(127));
        leave_concurrent_pausal(e, absences); // from 0 each time
        QCOMPARE(e.part.nahrady, Decimal(127));
    }

    void gross_and_bases_of_a_concurrent_part_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("bases");
        QTest::newRow("jubilee rewards left out") << false << 800;
        QTest::newRow("jubilee rewards in") << true << 900;
    }
    void gross_and_bases_of_a_concurrent_part()
    {
        QFETCH(bool, yes);
        QFETCH(int, bases);
        PartEntry e = entry_of(QStringLiteral("C1"));
        e.part.zakkcs = Decimal(500);
        e.part.odjub = Decimal(100);
        e.part.sone = Decimal(300);
        e.part.prpausal = Decimal(50); // not gross
        e.part.natural = Decimal(60);
        e.part.sppojist = Decimal(9);
        ScriptedPort port({ yes });
        leave_concurrent_premielz(e, port);
        QCOMPARE(port.asked, QStringList { jubilee_question().text });
        // 500 + 100 + 300 = 900 whichever answer is given; the benefit of 60 is not in it. The
        // answer decides only whether the 100 of jubilee rewards enters the bases.
        QCOMPARE(e.part.danzakl, Decimal(900));
        QCOMPARE(e.part.spzaklad, Decimal(bases));
        QCOMPARE(e.part.zpzaklad, Decimal(bases));
        QCOMPARE(e.part.sppojist, Decimal(9)); // premiums only when the bases are left
    }

    void premiums_of_a_concurrent_part()
    {
        PartEntry e = entry_of(QStringLiteral("B1"));
        e.part.spzaklad = e.part.zpzaklad = Decimal(500);
        leave_concurrent_spzaklad(e);
        leave_concurrent_zpzaklad(e);
        // 8 % of 500 is 40; the health premium is 68 - 45 = 23.
        QCOMPARE(e.part.sppojist, Decimal(40));
        QCOMPARE(e.part.zppojist, Decimal(23));
        // This port has no answer ready: with jubilee rewards of 0 the question must not come up.
        ScriptedPort port;
        e.part.odjub = Decimal();
        leave_concurrent_premielz(e, port);
        QVERIFY(port.asked.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSupplementPages)
#include "tst_supplement_pages.moc"
