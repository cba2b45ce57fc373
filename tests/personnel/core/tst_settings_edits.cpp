// What the settings forms may store: the right is checked by the jobs themselves, and each form's
// store leaves alone the values that belong to the other forms.
#include "data_set.h"
#include "personnel/core/settings_edits.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Session;
using kiv::decimal::Decimal;

// Runs the two store jobs against a data set of each test's own and reads the settings back after
// a store, since the outcome alone does not tell which values reached the table.
class TstSettingsEdits : public QObject
{
    Q_OBJECT
private slots:
    void without_the_right_nothing_is_written_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("konfigurace") << "konfigurace";
        QTest::newRow("mkalendar, calendar") << "mkalendar";
        QTest::newRow("mkalendar, period") << "period";
    }
    void without_the_right_nothing_is_written()
    {
        QFETCH(QString, form);
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(3, 2024)).ok);
        const Settings original = read_settings(s);
        Settings edited = original;
        // The street belongs to the configuration form and month 5 to the calendar form, so
        // whichever job runs has a change of its own to refuse. The period row passes a new period
        // on top of that.
        edited.row_vo.ulice = QStringLiteral("Husova");
        edited.month_row(5).obsah1 = QStringLiteral("19");
        const Rights none;
        Outcome out;
        if (form == u"konfigurace")
            out = store_konfigurace(s, none, original, edited);
        else
            out = store_mkalendar(s, none, original, edited,
                form == u"period" ? std::optional<QString>(QStringLiteral("042024")) : std::nullopt)
                      .outcome;
        QVERIFY(!out.ok);
        QCOMPARE(out.message, QString::fromUtf16(no_right_text));
        // Comparing the whole Settings also catches a refusal that comes after part of the values
        // has been written.
        QCOMPARE(read_settings(s), original);
    }
    void an_unchanged_edit_needs_no_right()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(3, 2024)).ok);
        const Settings original = read_settings(s);
        // The right matters only when there is something to store: original against itself has no
        // difference, so the empty Rights passes in both jobs.
        QVERIFY(store_konfigurace(s, Rights {}, original, original).ok);
        QVERIFY(store_mkalendar(s, Rights {}, original, original, std::nullopt).outcome.ok);
    }
    void each_form_stores_only_its_own_values()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(3, 2024)).ok);
        const Settings original = read_settings(s);
        Settings edited = original;
        // One change for each owner: vo and month 5 belong to the calendar form, kod1 to the
        // survey form and mm_mes to the configuration form. Of the four, the store below may write
        // just mm_mes.
        edited.vo = QStringLiteral("042024");
        edited.row_vo.kod1 = QStringLiteral("A");
        edited.row_vo.mm_mes = Decimal(18900);
        edited.month_row(5).obsah1 = QStringLiteral("19");
        const Rights right { true, false };

        QVERIFY(store_konfigurace(s, right, original, edited).ok);
        Settings after = read_settings(s);
        QCOMPARE(after.row_vo.mm_mes, Decimal(18900));
        QCOMPARE(after.vo, QStringLiteral("032024")); // the calendar form's
        QCOMPARE(after.row_vo.kod1, QString()); // the survey form's
        QCOMPARE(after.month_row(5).obsah1, QString());

        // The second store starts from what the first one left, so its two differences are the
        // street and month 5.
        const Settings before_calendar = read_settings(s);
        edited = before_calendar;
        edited.row_vo.ulice = QStringLiteral("Husova");
        edited.month_row(5).obsah1 = QStringLiteral("19");
        // The new period travels as an argument of its own; edited.vo still holds 032024 here.
        QVERIFY(store_mkalendar(s, right, before_calendar, edited, QStringLiteral("042024"))
                    .outcome.ok);
        after = read_settings(s);
        QCOMPARE(after.vo, QStringLiteral("042024"));
        QCOMPARE(after.month_row(5).obsah1, QStringLiteral("19"));
        QCOMPARE(after.row_vo.ulice, QString()); // the configuration form's
    }
    void the_calendar_is_that_of_the_periods_year()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        // Month 13 is accepted as a period, and the calendar needs just its year, so 13/2024 sets
        // the months of 2024.
        QVERIFY(create_minfo_rows(s, Period::of(13, 2024)).ok);
        const Outcome out = p_novyrok_of_period(s);
        QVERIFY(out.ok);
        QCOMPARE(out.message, QStringLiteral("Nastaveno"));
        // Good Friday 29 March 2024.
        QCOMPARE(read_settings(s).month_row(3).sv1, 29);
    }
};

QTEST_GUILESS_MAIN(TstSettingsEdits)
#include "tst_settings_edits.moc"
