// The month-13 guard: in month "13" every guarded form refuses to open with "Nelze nic provádět
// aktuální měsíc je :" and the month; in any other month they open and nothing is shown.
#include "calculation/forms/pvypocet.h"
#include "inputs/core/month13_guard.h"
#include "inputs/forms/pnemoc.h"
#include "libs/work_area.h"
#include "tests/calculation/forms/forms_fixture.h"

#include <QPointer>

using namespace forms_fixture;
using kiv::common::MessageIcon;

namespace {

// The month follows the colon without a space, and the year is not part of the text.
const QString refusal_13 = QStringLiteral("Nelze nic provádět aktuální měsíc je :13");

// Expects exactly one box in the port. A test that provokes a second refusal must therefore reset
// the port in between, or the count is 2.
void expect_refusal(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.boxes().size(), std::size_t(1));
    const auto box = port.boxes().front();
    QCOMPARE(box.text, refusal_13);
    QCOMPARE(box.title, QStringLiteral("Hlášení"));
    QCOMPARE(box.icon, MessageIcon::stop);
    QCOMPARE(box.buttons, kiv::common::MessageButtons::ok);
}

} // namespace

// The tests go from the inside outwards: the text of the refusal, the list of guarded forms, the
// wrapper round an opener, and at last two real forms. The period is set through the DataSet, as
// month and year in one string such as "132007".
class TstMonth13Guard : public QObject
{
    Q_OBJECT
private slots:
    void the_refusal_names_the_month_data()
    {
        QTest::addColumn<QString>("vo");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("13 of 2007") << "132007"
                                    << "Nelze nic provádět aktuální měsíc je :13";
        QTest::newRow("13 of any year") << "131999"
                                        << "Nelze nic provádět aktuální měsíc je :13";
        QTest::newRow("December") << "122007"
                                  << "";
        QTest::newRow("no period") << ""
                                   << "";
    }
    // month13_refusal returns an optional, and value_or turns "no refusal" into the empty text
    // that the December row and the row without a period expect.
    void the_refusal_names_the_month()
    {
        QFETCH(QString, vo);
        QFETCH(QString, refusal);
        QCOMPARE(kiv::inputs::month13_refusal(vo).value_or(QString()), refusal);
    }

    void the_guarded_forms_are_those_of_the_open_month()
    {
        const QStringList forms = kiv::inputs::month13_guarded_forms();
        // This 13 is the number of guarded forms and has nothing to do with the month. A form
        // added to the guard needs this count, the names below and the count in the December test
        // changed together.
        QCOMPARE(forms.size(), 13);
        for (const char* name : { "zalohy", "trv_srazky", "pnemoc", "pvypocet", "muzaverka",
                 "t_mzdy", "potvr_prijem", "zapoctovy_list", "mzlist_sumar", "oldpvypocet",
                 "rocni_zuctovani", "pnemocpoj_hlaseni", "onz" })
            QVERIFY2(kiv::inputs::is_month13_guarded(QString::fromLatin1(name)), name);
        for (const char* name : { "mzudaje", "zdrpoj", "podilhv" })
            QVERIFY2(!kiv::inputs::is_month13_guarded(QString::fromLatin1(name)), name);
    }

    void every_guarded_opener_refuses_in_month_13_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& f : kiv::inputs::month13_guarded_forms())
            QTest::newRow(qPrintable(f)) << f;
    }
    // Runs once for each name in the list. The wrapper does not take the name: it gets the context
    // and an opener, here a lambda that counts its calls, so the form itself is not built.
    void every_guarded_opener_refuses_in_month_13()
    {
        QFETCH(QString, form);
        QVERIFY(kiv::inputs::is_month13_guarded(form));
        DataSet ds(QStringLiteral("132007"));
        int opened = 0;
        // The lambda holds `opened` by reference, which works because the wrapped opener lives no
        // longer than this function.
        const auto opener = kiv::inputs::with_month13_guard(
            *ds.context, [&opened](const QVariant&) { ++opened; });
        ds.port.answer(MessageAnswer::ok);
        opener(QVariant(1));
        // The count shows that the opener was stopped and not merely preceded by a warning.
        QCOMPARE(opened, 0);
        expect_refusal(ds.port);
        expect_all_answered(ds.port);
    }

    void every_guarded_opener_opens_in_december()
    {
        DataSet ds(QStringLiteral("122007"));
        int opened = 0;
        const auto opener = kiv::inputs::with_month13_guard(
            *ds.context, [&opened](const QVariant&) { ++opened; });
        for (int i = 0; i < kiv::inputs::month13_guarded_forms().size(); ++i)
            opener(QVariant());
        QCOMPARE(opened, 13);
        // No events at all means that the guard passes silently in December, without a box or an
        // input.
        QVERIFY(ds.port.events().empty());
    }

    void the_calculation_screen_and_the_absence_form_refuse_in_month_13()
    {
        DataSet ds(QStringLiteral("132007"));
        ds.add_employee(employee(1));
        ds.port.answer(MessageAnswer::ok);
        QVERIFY(!kiv::calculation::forms::open_pvypocet(*ds.context));
        expect_refusal(ds.port);
        // Clears the first refusal, since expect_refusal accepts just one box and would find two
        // after the second opener.
        ds.port.reset();
        ds.port.answer(MessageAnswer::ok);
        QVERIFY(!kiv::inputs::forms::open_pnemoc(*ds.context, 1));
        expect_refusal(ds.port);
        // A refused form must not remain among the open work forms either.
        QVERIFY(kiv::libs::open_work_forms().isEmpty());
        expect_all_answered(ds.port);
    }

    void the_calculation_screen_and_the_absence_form_open_in_december()
    {
        DataSet ds(QStringLiteral("122007"));
        ds.add_employee(employee(1));
        // A QPointer becomes null when its form is destroyed, so the checks below cannot look at a
        // form that is already gone.
        QPointer<kiv::libs::BaseForm> screen = kiv::calculation::forms::open_pvypocet(*ds.context);
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QStringLiteral("pvypocet"));
        QPointer<kiv::libs::BaseForm> absences = kiv::inputs::forms::open_pnemoc(*ds.context, 1);
        QVERIFY(absences);
        QCOMPARE(absences->objectName(), QStringLiteral("pnemoc"));
        QVERIFY(ds.port.events().empty());
        // The test deletes both forms itself, the later one first, while the DataSet they work on
        // still exists.
        delete absences.data();
        delete screen.data();
    }

    // A missing period counts as "not month 13": the guard returns true, which lets the form open,
    // and shows nothing.
    void a_data_set_without_a_period_row_opens()
    {
        DataSet ds;
        ds.exec(QStringLiteral("delete from minfo where klic = ?"),
            { kiv::db::Value(QStringLiteral("VO")) });
        QVERIFY(kiv::inputs::month13_guard(*ds.context));
        QVERIFY(ds.port.events().empty());
    }
};

QTEST_MAIN(TstMonth13Guard)
#include "tst_month13_guard.moc"
