// The liquidation of absences: the way chosen by the kind, the compensation from the hourly
// average, the typed amount, the reduced daily bases and rates, the three benefit windows with
// their refusals, and the result written into the absence row.
#include "inputs/core/liquidation.h"
#include "inputs/core/tables.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kiv::inputs;
using kiv::decimal::Decimal;

namespace {

// Takes a decimal point, not a comma. The parse result is dereferenced unchecked, so pass it
// well-formed numbers only.
Decimal dec(const char* t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

// Settings shared by the tests below. The period is MMYYYY and is split into month and year:
// 052007 gives vo 05 and rok 2007. The expected rates further down depend on the two limits and
// the 60 set here, so changing one of these moves most of the expected amounts.
AbsenceSettings limits(const char* vo = "052007", const char* paid = "A")
{
    AbsenceSettings s;
    s.vyob = QString::fromLatin1(vo);
    s.vo = s.vyob.left(2);
    s.rok = s.vyob.mid(2);
    s.maxdnp = Decimal(550);
    s.maxdnp2 = Decimal(790);
    s.dnppro = Decimal(60);
    s.davkynpano = QString::fromLatin1(paid);
    return s;
}

// The defaults describe an employee with no dependants, an hourly average of 100, an 8-hour day
// and a daily base of 500. Tests pass a 0 for the one value whose absence they examine.
AbsenceEmployee employee(
    int dependants = 0, const char* average = "100", int daily = 8, int base = 500)
{
    AbsenceEmployee e;
    e.cprac = 1;
    e.vyz_osoby = dependants;
    e.prunahpz = dec(average);
    e.denuvaz = Decimal(daily);
    e.prudnpz = Decimal(base);
    return e;
}

// Dates left out stay null, which is enough for the sickness tests, as they work from kaldny. The
// maternity tests do the reverse: they pass kaldny 0 and real dates.
Absence absence(const char* kind, int kaldny, QDate from = {}, QDate to = {})
{
    Absence a;
    a.cprac = 1;
    a.typabs = QString::fromLatin1(kind);
    a.kaldny = kaldny;
    a.datod = from;
    a.datdo = to;
    return a;
}

} // namespace

class TstLiquidation : public QObject
{
    Q_OBJECT
private slots:
    void way_by_kind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("paid");
        // The enum travels through the table as an int, a type that QtTest columns hold and print
        // without any registration.
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("note");
        const int typed = int(LiquidationWay::typed);
        QTest::newRow("V") << "V"
                           << "A" << typed << "";
        QTest::newRow("&") << "&"
                           << "A" << typed << "";
        QTest::newRow("D") << "D"
                           << "A" << int(LiquidationWay::compensation) << "";
        // The kind is trimmed and made a capital before the choice, so a blank and a small z still
        // lead to compensation.
        QTest::newRow("z in small letters") << " z"
                                            << "A" << int(LiquidationWay::compensation) << "";
        QTest::newRow("N paid") << "N"
                                << "A" << int(LiquidationWay::sickness) << "";
        QTest::newRow("O paid") << "O"
                                << "A" << int(LiquidationWay::care) << "";
        QTest::newRow("M paid") << "M"
                                << "A" << int(LiquidationWay::maternity) << "";
        QTest::newRow("U not paid") << "U"
                                    << "N" << typed << " Výpočet se provede zádáním částky";
        // An empty setting counts as not paid, just like N. The benefit kinds then fall back to a
        // typed amount, and the choice carries a note telling the user why.
        QTest::newRow("M not paid") << "M"
                                    << "" << typed << " Výpočet se provede zadáním částky";
        QTest::newRow("empty") << ""
                               << "A" << int(LiquidationWay::none) << "";
    }
    void way_by_kind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, paid);
        QFETCH(int, way);
        QFETCH(QString, note);
        AbsenceSettings s = limits();
        s.davkynpano = paid;
        const LiquidationChoice c = liquidation_way(kind, s);
        QCOMPARE(int(c.way), way);
        // The note must be there exactly when benefits are switched off; V and & are typed too,
        // but without a note. The table holds just the closing line, which is appended to the
        // common first line below.
        QCOMPARE(c.benefits_off.has_value(), !note.isEmpty());
        if (c.benefits_off)
            QCOMPARE(*c.benefits_off,
                QStringLiteral("Není zapnuto v konfiguraci proplácet dávky NP \n") + note);
    }

    void compensation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("average");
        QTest::addColumn<int>("dependants");
        QTest::addColumn<int>("amount");
        QTest::newRow("D 8 h at 95,50") << "D"
                                        << "8"
                                        << "95.50" << 0 << 764;
        // The C rows share a full wage of 8 × 100 = 800, and the dependants set the share paid:
        // 480 is 60 percent for none, 600 is 75 for one, 720 is 90 for two and 760 is 95 for
        // three.
        QTest::newRow("C, one dependant") << "C"
                                          << "8"
                                          << "100" << 1 << 600;
        QTest::newRow("C, none") << "C"
                                 << "8"
                                 << "100" << 0 << 480;
        QTest::newRow("C, two") << "C"
                                << "8"
                                << "100" << 2 << 720;
        QTest::newRow("C, three") << "C"
                                  << "8"
                                  << "100" << 3 << 760;
        // The hours given are ignored for Z. Ten days of 8 daily hours at 11.25 make 900, while
        // the 3 hours would have given 33.75.
        QTest::newRow("Z: ten days whatever the hours") << "Z"
                                                        << "3"
                                                        << "11.25" << 0 << 900;
        // 1.5 × 0.33 is 0.495, which must go to whole crowns in one step. Rounding to two places
        // first would give 0.50 and then 1. The next row has an exact half, 2.5, which goes up to
        // 3 and not to the even 2.
        QTest::newRow("Q rounded half away") << "Q"
                                             << "1.5"
                                             << "0.33" << 0 << 0;
        QTest::newRow("S rounded half away up") << "S"
                                                << "2.5"
                                                << "1" << 0 << 3;
        // A kind stored in small letters is priced as its capital.
        QTest::newRow("z: ten days") << "z"
                                     << "40"
                                     << "100" << 0 << 8000;
        QTest::newRow("c, one dependant") << "c"
                                          << "40"
                                          << "100" << 1 << 3000;
    }
    void compensation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, hours);
        QFETCH(QString, average);
        QFETCH(int, dependants);
        QFETCH(int, amount);
        // qPrintable() points into a temporary that lives until the end of this statement. That is
        // long enough, because employee() parses the text before it returns.
        const AbsenceEmployee e = employee(dependants, qPrintable(average));
        QCOMPARE(compensation_amount(kind.at(0), *Decimal::parse(hours), e), Decimal(amount));
    }
    void a_compensation_needs_the_average_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("average");
        QTest::addColumn<int>("daily");
        QTest::addColumn<QString>("missing"); // empty: priced
        QTest::newRow("D without an average") << "D"
                                              << "0" << 8 << "„Hodinový průměr“";
        QTest::newRow("z without an average") << "z"
                                              << "0" << 8 << "„Hodinový průměr“";
        // Z is priced from ten daily workloads, so it can't do without the daily hours. D
        // multiplies the hours of the absence by the average, which is why the next row is
        // accepted with 0 daily hours.
        QTest::newRow("Z without daily hours") << "Z"
                                               << "100" << 0 << "„Denní úvazek (hod.)“";
        QTest::newRow("D without daily hours is priced") << "D"
                                                         << "100" << 0 << "";
        QTest::newRow("D") << "D"
                           << "95.50" << 8 << "";
    }
    void a_compensation_needs_the_average()
    {
        QFETCH(QString, kind);
        QFETCH(QString, average);
        QFETCH(int, daily);
        QFETCH(QString, missing);
        const auto refusal
            = compensation_refusal(kind.at(0), employee(0, qPrintable(average), daily));
        QCOMPARE(refusal.has_value(), !missing.isEmpty());
        if (refusal) {
            // The refusal has to name both the empty field and the place where the user fills it
            // in.
            QVERIFY(refusal->contains(missing));
            QVERIFY(refusal->contains(QStringLiteral("„Mzdové údaje“")));
        }
    }

    void compensation_message_shows_decimal_commas()
    {
        QCOMPARE(compensation_message(dec("95.5"), dec("7.5")),
            QStringLiteral("Denní průměr: 95,5\nPočet hodin: 7,5"));
    }

    void typed_amount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount"); // empty: refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("250") << "250"
                             << "250"
                             << "";
        QTest::newRow("decimal comma") << " 12,50 "
                                       << "12.5"
                                       << "";
        QTest::newRow("0") << "0"
                           << "0"
                           << "";
        QTest::newRow("negative") << "-5"
                                  << ""
                                  << "Nepřípustná hodnota";
        QTest::newRow("empty or cancelled") << ""
                                            << ""
                                            << "Nepřípustná hodnota";
        // Blanks between digit groups are dropped, both the ordinary one and the no-break space in
        // the next row, which often comes with pasted numbers.
        QTest::newRow("thousands apart") << "1 234,50"
                                         << "1234.5"
                                         << "";
        QTest::newRow("thousands apart by a no-break space") << QString("12") + QChar(0x00A0) + "345"
                                                             << "12345"
                                                             << "";
        // The comma is always a decimal mark here, so 1,234 is not read as one thousand two
        // hundred and thirty-four. It has three decimals and is refused.
        QTest::newRow("a third decimal is refused, not rounded")
            << "1,234"
            << ""
            << "Zadaná hodnota má příliš mnoho desetinných míst.";
        QTest::newRow("no number is refused, not read as 0")
            << "abc"
            << ""
            << "Zadaný text „abc“ není částka. Zadejte prosím číslo.";
    }
    void typed_amount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        const auto r = kiv::inputs::typed_amount(typed);
        // The result holds either an amount or a refusal text, and std::get throws if the other
        // one is present. The canonical form has no trailing zeros, so 12,50 is expected as 12.5.
        if (refusal.isEmpty())
            QCOMPARE(std::get<Decimal>(r).to_canonical(), amount);
        else
            QCOMPARE(std::get<QString>(r), refusal);
    }

    void reduced_bases_and_rates_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("ninety");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("higher");
        QTest::newRow("500") << 500 << 450 << 500 << 113 << 311 << 345;
        // Up to 550 the base counts at 90 percent in one variant and in full in the other; the
        // part between 550 and 790 counts at 60 percent in both. For 700 that is 495 + 90 = 585
        // and 550 + 90 = 640. Anything above 790 adds nothing, so 900 gives the same figures as
        // 790.
        QTest::newRow("700") << 700 << 585 << 640 << 147 << 404 << 442;
        QTest::newRow("790") << 790 << 639 << 694 << 160 << 441 << 479;
        QTest::newRow("900 above the second limit") << 900 << 639 << 694 << 160 << 441 << 479;
    }
    void reduced_bases_and_rates()
    {
        QFETCH(int, base);
        QFETCH(int, ninety);
        QFETCH(int, full);
        QFETCH(int, low);
        QFETCH(int, lower);
        QFETCH(int, higher);
        const ReducedBases b = reduced_bases(Decimal(base), limits());
        QCOMPARE(b.ninety, Decimal(ninety));
        QCOMPARE(b.full, Decimal(full));
        // The expected rates match 25 and 69 percent of the ninety base and 69 percent of the full
        // base, each rounded up to a whole crown. For 700, 25 percent of 585 is 146.25 and becomes
        // 147, while 69 percent of 640 is 441.6 and becomes 442.
        const DailyRates r = daily_rates(b);
        QCOMPARE(r.low, Decimal(low));
        QCOMPARE(r.lower, Decimal(lower));
        QCOMPARE(r.higher, Decimal(higher));
        // Care uses the lower rate and maternity the higher one.
        QCOMPARE(r.care, Decimal(lower));
        QCOMPARE(r.maternity, Decimal(higher));
    }

    void sickness_of_five_days()
    {
        SicknessLiquidation w(absence("N", 5), employee(), limits());
        // activate() spreads the calendar days over the bands, filling the first up to its 3 days
        // before the second: 5 becomes 3, 2 and 0. It opens the first band alone.
        w.activate();
        QCOMPARE(w.days(0), Decimal(3));
        QCOMPARE(w.days(1), Decimal(2));
        QCOMPARE(w.days(2), Decimal(0));
        QVERIFY(w.band_open(0) && !w.band_open(1) && !w.band_open(2));
        // leave_days() returns a refusal text or nothing, so the negation means accepted. Leaving
        // the days proposes the hours, 3 × 8 = 24, and leaving the hours prices the band, 3 × 113
        // = 339, and opens the next one.
        QVERIFY(!w.leave_days(0, Decimal(3)));
        QCOMPARE(w.hours(0), Decimal(24));
        w.leave_hours(0, w.hours(0));
        QCOMPARE(w.amount(0), Decimal(339));
        QVERIFY(w.band_open(1));
        QVERIFY(!w.leave_days(1, Decimal(2)));
        w.leave_hours(1, w.hours(1));
        QCOMPARE(w.amount(1), Decimal(622));
        // Band 3 not yet confirmed.
        QCOMPARE(std::get<QString>(w.finish()),
            QStringLiteral("Neproběhli všechny vyýpočty, prosím zopakujte výpočty"));
        // A band with 0 days still has to be confirmed, otherwise finish() refuses. The total is
        // then 339 + 622 = 961.
        QVERIFY(!w.leave_days(2, Decimal(0)));
        w.leave_hours(2, Decimal(0));
        const LiquidationResult r = std::get<LiquidationResult>(w.finish());
        QCOMPARE(r.kcsabs, Decimal(961));
        QCOMPARE(r.niz->days, Decimal(3));
        QCOMPARE(r.str->days, Decimal(2));
        QCOMPARE(r.vys->days, Decimal(0));
        QCOMPARE(*r.vymzak, Decimal(500));
    }

    void sickness_refusals()
    {
        SicknessLiquidation w(absence("U", 20), employee(), limits());
        w.activate();
        QCOMPARE(*w.leave_days(0, Decimal(4)), QStringLiteral("Špatné rozmezí (0-3) "));
        QVERIFY(!w.leave_days(0, Decimal(3)));
        // The hours decide the amount, not the days: 20 of 24 hours pay 339 × 20 / 24 = 282.5,
        // rounded to 283.
        w.leave_hours(0, Decimal(20)); // 3 days, but 20 hours
        QCOMPARE(w.amount(0), Decimal(283));
        // The 17 in the message is what remains of the 20 days after the first 3, and the second
        // band takes at most 11 of them.
        QCOMPARE(*w.leave_days(1, Decimal(12)),
            QStringLiteral("Špatné rozmezí:\n Počet dní : 17\n Maximum však 11 dní !!!"));
        QVERIFY(!w.leave_days(1, Decimal(11)));
        w.leave_hours(1, w.hours(1));
        QCOMPARE(*w.leave_days(2, Decimal(7)), QStringLiteral("Špatné rozmezí maximum(6)"));
        // The third band checks just the upper bound, 20 - 3 - 11 = 6, so 5 passes here. The
        // missing day comes out in finish(), where 3 + 11 + 5 = 19 does not match 20.
        QVERIFY(!w.leave_days(2, Decimal(5)));
        w.leave_hours(2, w.hours(2));
        QCOMPARE(std::get<QString>(w.finish()),
            QStringLiteral("Nesouhlasí počet kal.dní na rozepsané dny "));
        QCOMPARE(w.caption(), QStringLiteral("Výpočet, počet kal.dnů: 20, počet prac.dnů: 0"));
    }

    // A base of 0 books nothing; a base typed afterwards prices the bands already worked out.
    void sickness_with_a_base_of_0_is_refused_until_a_base_is_typed()
    {
        SicknessLiquidation w(absence("N", 5), employee(0, "100", 8, 0), limits());
        w.activate();
        w.leave_hours(0, Decimal(24));
        w.leave_hours(1, Decimal(16));
        w.leave_hours(2, Decimal(0));
        QCOMPARE(w.amount(0), Decimal(0));
        QCOMPARE(std::get<QString>(w.finish()), no_daily_base_text());
        QVERIFY(missing_daily_base_notice(Decimal(0)));
        QVERIFY(missing_daily_base_notice(Decimal(0))->contains(QStringLiteral("„Mzdové údaje“")));
        QVERIFY(!missing_daily_base_notice(Decimal(500)));
        // set_base() must reprice bands whose hours were already left. Without that the zero
        // amounts would stay, and the user would have to go through the bands again.
        w.set_base(Decimal(500));
        const LiquidationResult r = std::get<LiquidationResult>(w.finish());
        QCOMPARE(r.niz->amount, Decimal(339));
        QCOMPARE(r.str->amount, Decimal(622));
        QCOMPARE(r.kcsabs, Decimal(961));
        QCOMPARE(*r.vymzak, Decimal(500));
    }

    // Hours are turned into pay by comparing them with the daily workload, so a workload of 0
    // leaves nothing to measure them by. Care is refused for it even with a valid base, days and
    // hours.
    void benefits_need_daily_hours()
    {
        QVERIFY(daily_hours_refusal(employee(0, "100", 0)));
        QVERIFY(!daily_hours_refusal(employee()));
        const auto care = care_liquidation(
            { Decimal(500), Decimal(2), Decimal(16) }, employee(0, "100", 0), limits());
        QVERIFY(std::holds_alternative<QString>(care));
    }

    void care_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("daily");
        QTest::addColumn<int>("amount"); // -1: refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("two days") << 500 << "2"
                                  << "8" << 622 << "";
        // Hours proposed to two places: a day of 7.75 hours pays the daily rate.
        QTest::newRow("a day of 7,75 hours") << 500 << "1"
                                             << "7.75" << 311 << "";
        QTest::newRow("no days") << 500 << "0"
                                 << "8" << -1 << "Špatný počet proplácených dnů a nebo hodin ";
        QTest::newRow("no base") << 0 << "2"
                                 << "8" << -1
                                 << "Není stanoven denní vyměřovací základ\n nelze pokračovat ";
    }
    void care()
    {
        QFETCH(int, base);
        QFETCH(QString, days);
        QFETCH(QString, daily);
        QFETCH(int, amount);
        QFETCH(QString, refusal);
        AbsenceEmployee e = employee();
        e.denuvaz = *Decimal::parse(daily);
        const Decimal d = *Decimal::parse(days);
        // The hours come from the same helper that proposes them, so days and hours agree and the
        // pay is the days times the rate of 311: two days give 622.
        const Decimal hours = proposed_hours(d, e.denuvaz);
        const auto r = care_liquidation({ Decimal(base), d, hours }, e, limits());
        // A refused row ends here, because reading a LiquidationResult from a variant that holds
        // the text would throw.
        if (amount < 0) {
            QCOMPARE(std::get<QString>(r), refusal);
            return;
        }
        const LiquidationResult l = std::get<LiquidationResult>(r);
        QCOMPARE(l.kcsabs, Decimal(amount));
        QCOMPARE(l.vys->amount, Decimal(amount));
        QCOMPARE(l.vys->days, d);
        QCOMPARE(l.vys->hours, hours);
        // Care fills the last band alone; the other two stay empty and not zero.
        QVERIFY(!l.niz && !l.str);
    }

    void maternity_counts_days_of_the_month_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("days");
        QTest::newRow("two days in March") << QDate(2007, 3, 1) << QDate(2007, 3, 2) << 2;
        // The period is March 2007, and days outside it are not paid: from 30 March to 20 April
        // just the 30th and 31st count. An absence wholly in April gives a valid result of 0 days,
        // not a refusal.
        QTest::newRow("into April") << QDate(2007, 3, 30) << QDate(2007, 4, 20) << 2;
        QTest::newRow("from February") << QDate(2007, 2, 20) << QDate(2007, 3, 3) << 3;
        QTest::newRow("a whole later month") << QDate(2007, 4, 1) << QDate(2007, 4, 30) << 0;
    }
    void maternity_counts_days_of_the_month()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, days);
        const auto r = maternity_liquidation(
            Decimal(700), absence("M", 0, from, to), employee(), limits("032007"));
        const LiquidationResult l = std::get<LiquidationResult>(r);
        // 442 is the maternity rate for a base of 700, as in the rates table above, so two days
        // pay 884.
        QCOMPARE(l.kcsabs, Decimal(442 * days));
        QCOMPARE(l.vys->days, Decimal(days));
        QCOMPARE(l.vys->hours, Decimal(8 * days));
        QCOMPARE(*l.vymzak, Decimal(700));
        // A missing base is refused even for the row with 0 days, where the amount would be 0
        // anyway.
        QCOMPARE(std::get<QString>(maternity_liquidation(
                     Decimal(0), absence("M", 0, from, to), employee(), limits("032007"))),
            no_daily_base_text());
    }

    void quarter_warning_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("period_month");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        // December and period 12 share a quarter, so here the year alone makes the warning due:
        // the absence began in 2006 and today is in 2007. In the later rows the years agree and
        // the quarters of start and period decide.
        QTest::newRow("a year before today")
            << QDate(2006, 12, 20) << 12 << QDate(2007, 1, 5) << true;
        QTest::newRow("same quarter") << QDate(2007, 5, 2) << 5 << QDate(2007, 5, 15) << false;
        QTest::newRow("period in the next quarter")
            << QDate(2007, 3, 28) << 4 << QDate(2007, 4, 15) << true;
        QTest::newRow("October from September")
            << QDate(2007, 9, 28) << 10 << QDate(2007, 10, 3) << true;
    }
    void quarter_warning()
    {
        QFETCH(QDate, start);
        QFETCH(int, period_month);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QCOMPARE(quarter_warning_due(start, period_month, today), due);
    }

    void result_written_into_the_row()
    {
        // Declared first and so destroyed last, after the session on the file inside it has gone.
        // The catalogue likewise has to outlive the session, which gets it by pointer.
        QTemporaryDir dir;
        kiv::db::Catalog catalog;
        // The variable shares its name with the namespace, but kiv:: below still works, since the
        // lookup before :: ignores variables.
        kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
        add_input_tables(kiv);
        catalog.add(kiv);
        kiv::db::SessionOptions o;
        o.catalog = &catalog;
        o.create_data_set = true;
        kiv::db::Session s(kiv::db::Location::data_set(dir.filePath("kiv.db"), {}), o);
        kiv::db::Cursor pabs = s.open(QStringLiteral("pabs"));
        pabs.append();
        pabs.replace(u"cprac", kiv::decimal::Decimal(1));
        pabs.replace(u"typabs", kiv::db::Value(QStringLiteral("N")));
        // These two values stand for an earlier liquidation, so that the test can tell a replaced
        // result from a merged one.
        pabs.replace(u"kcsabs", kiv::db::Value(Decimal(5)));
        pabs.replace(u"dniniz", kiv::db::Value(Decimal(2)));
        QVERIFY(pabs.store().ok());
        LiquidationResult r;
        r.kcsabs = Decimal(250);
        // A returned value is a refusal: without the right the call is turned down, with it the
        // result goes into the cursor's row. Staging is not saving, so store() has to follow.
        QVERIFY(stage_liquidation(pabs, r, false)); // without the right
        QVERIFY(!stage_liquidation(pabs, r, true));
        QVERIFY(pabs.store().ok());
        const Absence a = read_absences(s, 1).at(0);
        QCOMPARE(a.kcsabs, Decimal(250));
        QCOMPARE(a.prizlik, QStringLiteral("A"));
        // The new result has no first band, so its days must fall from 2 to 0 and not keep the old
        // value.
        QCOMPARE(a.dniniz, Decimal(0)); // the earlier result is replaced whole
    }
};

QTEST_GUILESS_MAIN(TstLiquidation)
#include "tst_liquidation.moc"
