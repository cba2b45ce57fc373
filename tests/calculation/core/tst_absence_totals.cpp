// The absence totals of a month: holidays inside absences, before entry and paid by the hour,
// the sums by kind and the decisive-quarter warning.
#include "fixtures.h"
#include "scripted_port.h"

#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::inputs::Absence;

namespace {
// "kind:from-to:part" with days of July 2007, e.g. "N:1-10:A"; "N:20-8.10:A" ends on 10 August.
Absence parse_absence(const QString& text)
{
    // The part is optional and defaults to A. The range needs its dash even without an end: "N:1-"
    // splits into "1" and an empty text, which becomes a null date.
    const QStringList f = text.split(u':');
    const QStringList range = f.at(1).split(u'-');
    auto day = [](const QString& t) {
        if (t.isEmpty())
            return QDate();
        if (t.contains(u'.')) {
            // Day comes before month, so "10.8" is 10 August; a bare number is a day of July.
            const QStringList dm = t.split(u'.');
            return QDate(2007, dm.at(1).toInt(), dm.at(0).toInt());
        }
        return QDate(2007, 7, t.toInt());
    };
    return absence(f.at(0), day(range.at(0)), day(range.at(1)), f.value(2, QStringLiteral("A")));
}

// Writes the totals that are not zero as one line. A name absent from the expected text therefore
// asserts a zero, and an empty text asserts that all the listed totals are zero.
QString totals_text(const AbsenceTotals& t)
{
    QStringList out;
    auto add = [&out](const char* name, const Decimal& v) {
        if (!v.is_zero())
            out.append(QStringLiteral("%1=%2").arg(QLatin1String(name), v.to_canonical()));
    };
    // The expected texts are compared as a whole, so they must name the totals in this order.
    add("B1", t.B1);
    add("B2", t.B2);
    add("B3", t.B3);
    add("B4", t.B4);
    add("B5", t.B5);
    add("B6", t.B6);
    add("B7", t.B7);
    add("B8", t.B8);
    add("B9", t.B9);
    add("C1", t.C1);
    add("C2", t.C2);
    add("C3", t.C3);
    add("D1", t.D1);
    add("DN", t.DN);
    add("BPOM", t.BPOM);
    add("PP6", t.PP6);
    add("PP7", t.PP7);
    return out.join(u' ');
}
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data, and
// QFETCH reads the columns by name. The tests build a context from fixtures, pass absence rows to
// the engine and compare the totals; nothing is read from a database.
class TstAbsenceTotals : public QObject
{
    Q_OBJECT
private slots:
    // July 2007: 20 working days, holidays on Thursday 5th and Friday 6th.
    void holidays_data()
    {
        // The rows pin down three counts: PRIZ for holidays inside absences, KOEF for holidays
        // left to be paid by the hour and PNASTUP for holidays before entry.
        QTest::addColumn<QList<int>>("holidays");
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<QStringList>("absences");
        QTest::addColumn<int>("priz");
        QTest::addColumn<int>("koef");
        QTest::addColumn<int>("pnastup");
        const QList<int> h56 {5, 6};
        const QDate old(2005, 1, 1);
        QTest::newRow("no absences") << h56 << old << QStringList() << 0 << 2 << 0;
        QTest::newRow("sickness 1st to 10th covers both")
            << h56 << old << QStringList {"N:1-10"} << 2 << 0 << 0;
        // The range ends on the 5th, so that holiday goes to PRIZ and the 6th stays in KOEF.
        QTest::newRow("sickness 1st to 5th covers one")
            << h56 << old << QStringList {"N:1-5"} << 1 << 1 << 0;
        QTest::newRow("absence covering no holiday")
            << h56 << old << QStringList {"D:10-12"} << 0 << 2 << 0;
        QTest::newRow("absence 6th to 8th") << h56 << old << QStringList {"D:6-8"} << 1 << 1 << 0;
        // Both rows contain the 5th, so PRIZ is 2, once for each row. KOEF is still 1 for the 6th;
        // taking PRIZ from the two holidays would wrongly give 0.
        QTest::newRow("two absences over one holiday count it once for the hourly pay")
            << h56 << old << QStringList {"N:5-5", "D:4-5"} << 2 << 1 << 0;
        QTest::newRow("entry on the 8th") << h56 << QDate(2007, 7, 8) << QStringList() << 0 << 0
                                          << 2;
        // Each holiday lands in one count: the 5th is inside the absence, the 6th only before
        // entry, and none is left for KOEF.
        QTest::newRow("entry on the 8th, one holiday inside an absence")
            << h56 << QDate(2007, 7, 8) << QStringList {"N:1-5"} << 1 << 0 << 1;
        QTest::newRow("absence of a concurrent part covers nothing of the main part")
            << h56 << old << QStringList {"N:5-6:B"} << 0 << 2 << 0;
        // 7 July 2007 is a Saturday, so of the two holidays only Thursday the 5th counts in KOEF.
        QTest::newRow("holiday listed on a Saturday is not paid by the hour")
            << QList<int> {5, 7} << old << QStringList() << 0 << 1 << 0;
        // PRIZ does count the Saturday holiday when an absence covers it; KOEF keeps the 5th.
        QTest::newRow("Saturday holiday inside an absence")
            << QList<int> {5, 7} << old << QStringList {"D:7-7"} << 1 << 1 << 0;
        // The range holds 5 and 6 August, the same day numbers as the July holidays. Comparing
        // days without the month would give 2 instead of 0.
        QTest::newRow("absence into August counts no August day as a July holiday")
            << h56 << old << QStringList {"D:20-10.8"} << 0 << 2 << 0;
        // 6 July is inside and counts once, although the range also runs over 5 and 6 August.
        QTest::newRow("absence from July into August over the 6th")
            << h56 << old << QStringList {"D:6-6.8"} << 1 << 1 << 0;
        QTest::newRow("row without an end date covers nothing")
            << h56 << old << QStringList {"N:1-"} << 0 << 2 << 0;
        // Each of the three ranges holds both holidays, so a kind treated as an ordinary absence
        // would raise PRIZ by 2.
        QTest::newRow("corrections E & # cover no holiday")
            << h56 << old << QStringList {"E:1-10", "&:1-10", "#:1-10"} << 0 << 2 << 0;
        QTest::newRow("no holidays in the month") << QList<int>() << old
                                                  << QStringList {"N:1-10"} << 0 << 0 << 0;
    }
    void holidays()
    {
        QFETCH(QList<int>, holidays);
        QFETCH(QDate, nastup);
        QFETCH(QStringList, absences);
        QFETCH(int, priz);
        QFETCH(int, koef);
        QFETCH(int, pnastup);
        // Called without holidays because it takes a braced list, while the data row supplies a
        // QList; the holiday fields are filled below.
        kiv::personnel::Settings s = settings_with_calendar(QStringLiteral("072007"), 20, {});
        auto& m = s.month_row(7);
        m.obsah2 = static_cast<int>(holidays.size());
        // value() returns 0 past the end of the list, so unused places become 0: {5, 6} gives
        // obsah2 = 2, sv1 = 5, sv2 = 6 and sv3 = 0.
        m.sv1 = holidays.value(0);
        m.sv2 = holidays.value(1);
        m.sv3 = holidays.value(2);
        Employee e = full_time_employee();
        e.nastup = nastup;
        std::vector<Absence> rows;
        for (const QString& a : absences)
            rows.push_back(parse_absence(a));
        const AbsenceTotals t = absence_totals(context_of(e, {}, s), rows);
        QCOMPARE(t.PRIZ, priz);
        QCOMPARE(t.KOEF, koef);
        QCOMPARE(t.PNASTUP, pnastup);
    }

    void totals_by_kind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("liquidated");
        QTest::addColumn<QString>("expected");
        // Each row: 3 calendar days from 16 to 18 July, 3 working days, amount 900.
        QTest::newRow("holiday") << "D" << "A" << "24" << "A" << "B1=24 B8=3 C1=900 D1=3";
        // The 24 hours go to the kind's own total, the 900 to DN and the 3 days to B8, PP6 and
        // PP7. Comparing neighbouring rows shows which of these a kind leaves out.
        QTest::newRow("sickness") << "N" << "A" << "24" << "A" << "B2=24 B8=3 DN=900 PP6=3 PP7=3";
        // Besides the totals of a liquidated sickness, the hours appear again in BPOM.
        QTest::newRow("injury not liquidated")
            << "U" << "A" << "24" << "" << "B2=24 B8=3 DN=900 BPOM=24 PP6=3 PP7=3";
        QTest::newRow("care") << "O" << "A" << "24" << "A" << "B3=24 B8=3 DN=900 PP6=3 PP7=3";
        QTest::newRow("unexcused") << "A" << "A" << "24" << "A" << "B4=24 B8=3 B9=3";
        QTest::newRow("maternity") << "M" << "A" << "24" << "A" << "B6=24 B8=3 DN=900 PP6=3 PP7=3";
        QTest::newRow("parental") << "P" << "A" << "24" << "A" << "B6=24 B8=3 DN=900 PP6=3 PP7=3";
        QTest::newRow("correction of benefits") << "#" << "A" << "24" << "A" << "B6=24 B8=3 DN=900";
        // Only the amount counts here; the hours and days of the row are ignored.
        QTest::newRow("pregnancy compensation") << "E" << "A" << "24" << "A" << "DN=900";
        QTest::newRow("training") << "S" << "A" << "24" << "A" << "B5=24 B8=3 C2=900";
        QTest::newRow("exemption") << "Y" << "A" << "24" << "A" << "B5=24 B8=3 C2=900 PP6=3";
        QTest::newRow("military exercise")
            << "C" << "A" << "24" << "A" << "B5=24 B8=3 C2=900 C3=900 PP6=3";
        QTest::newRow("unpaid leave of whole days") << "V" << "A" << "24" << "A" << "B7=24 B8=3 B9=3";
        // With 4 hours instead of 24 the row no longer stands for whole days of 8 hours, so B9
        // stays 0 while B8 still has its 3 days.
        QTest::newRow("unpaid leave of 4 hours") << "V" << "A" << "4" << "A" << "B7=4 B8=3";
        // For a concurrent part just the amount is taken, and BPOM stays 0 although the row is not
        // liquidated.
        QTest::newRow("sickness of a concurrent part") << "N" << "B" << "24" << "" << "DN=900";
        QTest::newRow("holiday of a concurrent part") << "D" << "B" << "24" << "A" << "";
        QTest::newRow("unknown kind") << "K" << "A" << "24" << "A" << "";
        QTest::newRow("full kind of the main part") << "D" << "A1" << "24" << "A"
                                                    << "B1=24 B8=3 C1=900 D1=3";
    }
    void totals_by_kind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, part);
        QFETCH(QString, hours);
        QFETCH(QString, liquidated);
        QFETCH(QString, expected);
        Absence a = absence(kind, QDate(2007, 7, 16), QDate(2007, 7, 18), part);
        a.kaldny = 3;
        a.pocpra = Decimal(3);
        a.pochod = dec(hours);
        a.kcsabs = Decimal(900);
        a.prizlik = liquidated;
        const auto s = settings_with_calendar(QStringLiteral("072007"), 20, {5, 6});
        // Passes the single row as a span of length one, without a vector.
        const AbsenceTotals t = absence_totals(context_of(full_time_employee(), {}, s), {&a, 1});
        QCOMPARE(totals_text(t), expected);
        // Holds for the unknown kind as well: a row that adds to no total is still counted.
        QCOMPARE(t.row_count, 1);
    }

    // The hours the part entry takes off the month: of every main-part row that takes working
    // time, whatever their order; not of a concurrent part's nor of a compensation E.
    void absence_hours_of_every_main_part_row()
    {
        auto row = [](const char* kind, int from, int to, int hours, const char* part = "A") {
            Absence a = absence(QString::fromLatin1(kind), QDate(2007, 7, from),
                QDate(2007, 7, to), QString::fromLatin1(part));
            a.pochod = Decimal(hours);
            return a;
        };
        // Counted are 40 + 16 + 4 = 60 hours. The 8 hours of part B and the 8 of kind E are left
        // out, and they stand between the others so that the sum cannot depend on stopping at the
        // first such row.
        const std::vector<Absence> rows { row("N", 2, 6, 40), row("D", 9, 10, 16),
            row("N", 11, 11, 8, "B"), row("E", 12, 12, 8), row("V", 13, 13, 4) };
        const auto s = settings_with_calendar(QStringLiteral("072007"), 20, {5, 6});
        const AbsenceTotals t = absence_totals(context_of(full_time_employee(), {}, s), rows);
        QCOMPARE(absence_hours(t), Decimal(60));
    }

    void calendar_days_only_of_rows_reaching_the_month()
    {
        // This row ends on 30 June, so its 11 days must not appear in the totals of July.
        Absence before = absence("N", QDate(2007, 6, 20), QDate(2007, 6, 30));
        before.kaldny = 11;
        // Six days of June and three of July. The row reaches July, so its kaldny counts in full:
        // 9, neither 3 nor the 20 of both rows together.
        Absence into = absence("N", QDate(2007, 6, 25), QDate(2007, 7, 3));
        into.kaldny = 9;
        const std::vector<Absence> rows {before, into};
        const auto s = settings_with_calendar(QStringLiteral("072007"), 20, {5, 6});
        const AbsenceTotals t = absence_totals(context_of(full_time_employee(), {}, s), rows);
        QCOMPARE(t.PP6, Decimal(9));
        QCOMPARE(t.PP7, Decimal(9));
    }

    void decisive_quarter_warning_data()
    {
        QTest::addColumn<QString>("vo");
        QTest::addColumn<QString>("prizlik");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("warned");
        // The first row is the one that warns; each of the others changes one condition and must
        // stay silent: liquidated, ending after the month, or a month that does not close a
        // quarter.
        QTest::newRow("June, not liquidated") << "062007" << "" << QDate(2007, 6, 12) << true;
        QTest::newRow("June, liquidated") << "062007" << "A" << QDate(2007, 6, 12) << false;
        QTest::newRow("June, ends in July") << "062007" << "" << QDate(2007, 7, 3) << false;
        QTest::newRow("May, not liquidated") << "052007" << "" << QDate(2007, 5, 12) << false;
    }
    void decisive_quarter_warning()
    {
        QFETCH(QString, vo);
        QFETCH(QString, prizlik);
        QFETCH(QDate, end);
        QFETCH(bool, warned);
        const auto s = settings_with_calendar(vo, 20, {});
        // The absence starts on the 10th of the month named by vo, so "062007" gives 10 June and
        // the start is inside the period in each row.
        Absence a = absence("N", QDate(2007, vo.left(2).toInt(), 10), end);
        a.pochod = Decimal(16);
        a.prizlik = prizlik;
        ScriptedPort port;
        nactidnp(context_of(full_time_employee(), {}, s), {&a, 1}, port);
        // The size is compared first, and a failed QCOMPARE leaves the function, so first() below
        // is not reached on an empty list.
        QCOMPARE(port.shown.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(port.shown.first(), QStringLiteral("Pozor,rozhodné období!\n"
                                                        "Musí být zlikvidovány všechny absence."));
    }
};

// Makes the main function with a core application and no GUI. The moc file included below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstAbsenceTotals)
#include "tst_absence_totals.moc"
