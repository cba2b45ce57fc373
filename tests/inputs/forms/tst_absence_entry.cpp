// The rules of the absence entry without a widget: the date check with its counts and refusals,
// the defaults of a new absence, the kind list, the tests of New, Save and Find, and when Save
// must check the dates again.
#include "inputs/core/absence_entry.h"

#include <QTest>

using namespace kiv::inputs;
using kiv::decimal::Decimal;

namespace {

// The period is one text with the month first, so "032007" stands for March 2007 and has to come
// apart into "03" and "2007". The spaces and the small letter in " a " are deliberate: the
// settings test expects "A", so absence_settings has to trim and capitalise the value.
AbsenceSettings march_2007()
{
    kiv::personnel::Settings s;
    s.vo = QStringLiteral("032007");
    s.row_p2.ucet = QStringLiteral(" a ");
    return absence_settings(s);
}

// The working day is 8 hours, by which the date check turns working days into hours. The days left
// are the entitlement less the taken and the shortened ones, for example 20 - 15 - 2 = 3.
AbsenceEmployee holiday_balance(int entitlement, int taken, int shortened = 0)
{
    AbsenceEmployee e;
    e.cprac = 1;
    e.denuvaz = Decimal(8);
    e.dovnar = Decimal(entitlement);
    e.dovcer = Decimal(taken);
    e.dovkra = Decimal(shortened);
    return e;
}

// Starts from the proposed entry and replaces the kind and both dates, so the remaining fields
// keep the defaults of a new absence.
AbsenceEntry entry(const QString& kind, QDate from, QDate to)
{
    AbsenceEntry e = new_absence_entry(1, march_2007());
    e.typabs = kind;
    e.datod = from;
    e.datdo = to;
    return e;
}

// The second line of the refusals compared below. It is kept apart so that the table of cases
// holds the reason alone.
const QString cannot = QStringLiteral("\nNelze uložit tento záznam !!! ");

} // namespace

class TstAbsenceEntry : public QObject
{
    Q_OBJECT
private slots:
    void the_settings_of_the_form()
    {
        const AbsenceSettings s = march_2007();
        QCOMPARE(s.vo, QStringLiteral("03"));
        QCOMPARE(s.rok, QStringLiteral("2007"));
        QCOMPARE(s.vyob, QStringLiteral("032007"));
        QCOMPARE(s.davkynpano, QStringLiteral("A"));
    }

    void a_new_absence_proposes_the_period_month()
    {
        const AbsenceEntry e = new_absence_entry(7, march_2007());
        QCOMPARE(e.cprac, 7);
        QCOMPARE(e.typabs, QString());
        QCOMPARE(e.datod, QDate(2007, 3, 1));
        QCOMPARE(e.datdo, QDate(2007, 3, 31));
        // The letter comes from the settings, where it was already trimmed and capitalised.
        QCOMPARE(e.typrp, QStringLiteral("A"));
        // The counts start at 0 because date_check works them out; the proposal does not.
        QCOMPARE(e.pocpra, Decimal(0));
        QCOMPARE(e.kaldny, 0);
    }

    void the_kind_list()
    {
        const QStringList lines = absence_kind_lines();
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines.first(), QStringLiteral("Typ evidence nepřítomnosti"));
        QCOMPARE(lines.at(1), QStringLiteral("D...Dovolená"));
        QCOMPARE(lines.at(2), QStringLiteral("N...Pracovní neschopnost"));
        QCOMPARE(lines.last(), QStringLiteral("Z...Základní(náhradní) vojenská služba"));
        AbsenceEntry e;
        choose_absence_kind(e, 0);
        QCOMPARE(e.typabs, QString());
        choose_absence_kind(e, 15);
        QCOMPARE(e.typabs, QStringLiteral("#"));
        QCOMPARE(e.nazabs, QStringLiteral("Opravný doklad DNP"));
        choose_absence_kind(e, 0); // the first line changes nothing
        QCOMPARE(e.typabs, QStringLiteral("#"));
    }

    // QTest finds this slot by its name, that of the test with _data added, and runs
    // the_date_check once for each row. The zero counts in refused rows are fillers, as the test
    // returns before it compares them.
    void the_date_check_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("kaldny");
        QTest::addColumn<int>("pocpra");
        QTest::newRow("Monday to Sunday: 7 days, 5 working")
            << "S" << QDate(2007, 3, 5) << QDate(2007, 3, 11) << "" << 7 << 5;
        // 17 days of March and 10 of April make 27. The 19 working days are simply the Mondays to
        // Fridays: Easter Monday, 9 April 2007, is among them.
        QTest::newRow("into the next month: whole")
            << "N" << QDate(2007, 3, 15) << QDate(2007, 4, 10) << "" << 27 << 19;
        // The limit is on the distance between the dates, while kaldny includes both ends: 99 days
        // apart makes 100 calendar days. Fourteen full weeks give 70 working days, and the last
        // Thursday and Friday make 72.
        QTest::newRow("99 days apart pass")
            << "N" << QDate(2007, 3, 1) << QDate(2007, 6, 8) << "" << 100 << 72;
        // The message names the distance, 100, and not the 101 calendar days.
        QTest::newRow("100 days apart refused") << "N" << QDate(2007, 3, 1) << QDate(2007, 6, 9)
                                                << "Nelze pokračovat !! Počet  dní= 100" << 0 << 0;
        QTest::newRow("empty end") << "D" << QDate(2007, 3, 1) << QDate()
                                   << "Položky od data a do data nejsou vyplněny " << 0 << 0;
        // "#" passes the test for empty dates that stops "D" in the row above. An empty QDate has
        // the year 0, so the comparison with 2007 refuses it instead.
        QTest::newRow("a correction kind without dates: the year") << "#" << QDate() << QDate()
                                                                   << "Nesouhlasí rok v datumech "
                                                                      "s nastavením roku v "
                                                                      "konfiguraci "
                                                                   << 0 << 0;
        QTest::newRow("start after end")
            << "S" << QDate(2007, 3, 9) << QDate(2007, 3, 8) << "Datum od > datum do " << 0 << 0;
        QTest::newRow("start in the month before")
            << "S" << QDate(2007, 2, 28) << QDate(2007, 3, 5)
            << "Nesouhlasí měsíc v datumech s nastavením roku v konfiguraci " << 0 << 0;
        // Here the month is wrong as well. The expected message is the one about the year, so the
        // year has to be tested before the month.
        QTest::newRow("start in the year before")
            << "S" << QDate(2006, 12, 28) << QDate(2007, 3, 5)
            << "Nesouhlasí rok v datumech s nastavením roku v konfiguraci " << 0 << 0;
    }
    void the_date_check()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, refusal);
        QFETCH(int, kaldny);
        QFETCH(int, pocpra);
        // There are no stored absences, and record 0 means that no stored one is being edited.
        // With 20 days free, the balance does not get in the way of the rows for "D".
        const DateCheck c
            = date_check(entry(kind, from, to), march_2007(), holiday_balance(20, 0), {}, 0);
        if (!refusal.isEmpty()) {
            QVERIFY(!c.ok());
            QCOMPARE(*c.refusal, refusal + cannot);
            return;
        }
        QVERIFY2(c.ok(), qPrintable(c.refusal.value_or(QString())));
        QCOMPARE(c.kaldny, kaldny);
        QCOMPARE(c.pocpra, Decimal(pocpra));
        // Hours are working days times the 8 hours of denuvaz: Monday to Sunday gives 5 * 8 = 40.
        QCOMPARE(c.pochod, Decimal(pocpra * 8));
    }

    void the_holiday_balance()
    {
        // Entitlement 20, taken 15: 5 days left; 3 stored, 3 more are too many.
        Absence stored;
        // This number ties the row to the last argument of date_check, which names the record
        // being edited.
        stored.record = 4;
        stored.typabs = QStringLiteral("D");
        stored.pocpra = Decimal(3);
        const std::vector<Absence> rows { stored };
        const AbsenceEntry three = entry(QStringLiteral("D"), QDate(2007, 3, 5), QDate(2007, 3, 7));
        const DateCheck c = date_check(three, march_2007(), holiday_balance(20, 15), rows, 0);
        QCOMPARE(*c.refusal, QStringLiteral("Pozor překročená dovolená ") + cannot);
        // The stored one edited to 4 days is left out of the sum.
        const AbsenceEntry four = entry(QStringLiteral("D"), QDate(2007, 3, 5), QDate(2007, 3, 8));
        // Without record 4 the sum is the new 4 days against 5 left. Had the stored 3 been counted
        // too, 7 would be refused.
        QVERIFY(date_check(four, march_2007(), holiday_balance(20, 15), rows, 4).ok());
        // Other kinds take no holiday.
        const AbsenceEntry training
            = entry(QStringLiteral("S"), QDate(2007, 3, 5), QDate(2007, 3, 7));
        QVERIFY(date_check(training, march_2007(), holiday_balance(20, 15), rows, 0).ok());
        // The shortening counts against the balance.
        QVERIFY(!date_check(four, march_2007(), holiday_balance(20, 15, 2), rows, 4).ok());
    }

    void save_checks_again_after_a_change_of_dates_or_kind()
    {
        AbsenceEntry e = entry(QStringLiteral("S"), QDate(2007, 3, 5), QDate(2007, 3, 7));
        // Before the first check there is nothing to hold on to, so empty CheckedDates never match
        // a filled entry.
        QVERIFY(!check_still_holds(e, {}));
        const CheckedDates checked = checked_dates_of(e);
        e.pocpra = Decimal(2); // typed over the proposed count: stands
        QVERIFY(check_still_holds(e, checked));
        e.datod = QDate(2007, 3, 6);
        QVERIFY(!check_still_holds(e, checked));
        // The date goes back to the checked one so that the kind alone differs in the last
        // comparison.
        e.datod = QDate(2007, 3, 5);
        e.typabs = QStringLiteral("D");
        QVERIFY(!check_still_holds(e, checked));
    }

    void the_refusals_of_new_save_and_find()
    {
        AbsenceEmployee removed;
        removed.ukon_pv = 3;
        QCOMPARE(*new_absence_refusal(removed),
            QStringLiteral(" Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu "));
        QVERIFY(!new_absence_refusal(AbsenceEmployee {}));
        QCOMPARE(*save_absence_refusal(AbsenceEntry {}),
            QStringLiteral("Není vyplněn typ evidence nepřítomnosti"));
        using Answer = std::variant<std::optional<int>, QString>;
        // The answer is either a number or a message. An empty optional on the number side means
        // that there is nothing to look for: "0" and empty text end there without a message, while
        // unreadable text gives the QString.
        QCOMPARE(employee_number_answer(u" 12 "), Answer(std::optional<int>(12)));
        QCOMPARE(employee_number_answer(u"0"), Answer(std::optional<int>()));
        QCOMPARE(employee_number_answer(u""), Answer(std::optional<int>()));
        QCOMPARE(employee_number_answer(u"dvanáct"),
            Answer(QStringLiteral("Zadaný text „dvanáct“ není číslo zaměstnance.")));
        // A decimal number is refused as a whole and not cut to 1.
        QVERIFY(std::holds_alternative<QString>(employee_number_answer(u"1,5")));
    }
};

// No widget is created here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstAbsenceEntry)
#include "tst_absence_entry.moc"
