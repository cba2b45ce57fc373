// "Likvidace" of the absence form offscreen: a compensation, a typed amount (a text that is no
// number refused), the sickness window with its bands, care and maternity, the benefits switched
// off, an employee without daily hours, and the right.
#include "inputs/forms/pnemoc.h"
#include "tests/calculation/forms/forms_fixture.h"

using namespace forms_fixture;
using kiv::common::MessageAnswer;
using kiv::common::MessageIcon;
using kiv::inputs::Absence;
using kiv::inputs::forms::EntryBox;
using kiv::inputs::forms::pnemoc;

namespace {

// The form is built on the context and the tables of `ds`. Each test declares it after its
// DataSet, so C++ destroys the form first, while both still exist. It is shown because the tests
// ask the windows opened from it whether they are visible.
std::unique_ptr<pnemoc> absence_form(DataSet& ds)
{
    auto form = std::make_unique<pnemoc>(*ds.context, ds.pc1(), 1);
    form->show();
    return form;
}

// Stands for a clerk who types and moves on: setText moves no focus, so leave() is called by hand.
// Its result is dropped here, so a refused value shows only in the message port or in the values
// that follow.
void type(EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// Limits 550 and 790 with 60 % between them; the employer pays the benefits unless `paid` is N.
void benefit_settings(DataSet& ds, const char* paid = "A")
{
    // A column name cannot be a bound parameter, so arg() writes it into the statement, while the
    // value and the row key are bound. An update of a row that is not there changes nothing, so
    // the DataSet must already hold the minfo rows VO, P1 and P2.
    auto set = [&ds](const char* field, const char* row, const kiv::db::Value& v) {
        ds.exec(QStringLiteral("update minfo set %1 = ? where klic = ?").arg(QLatin1String(field)),
            { v, kiv::db::Value(QString::fromLatin1(row)) });
    };
    set("ddnp", "VO", kiv::db::Value(Decimal(550)));
    set("ddnp", "P1", kiv::db::Value(Decimal(60)));
    set("ddnp", "P2", kiv::db::Value(Decimal(790)));
    set("ucet", "P2", kiv::db::Value(QString::fromLatin1(paid)));
}

// The wages are chosen to tell their sources apart: the sickness window must show 500 from
// prudnpz, and 480 from vymzold would fail the test. A `daily` of 0 gives the employee without
// daily hours.
Employee worker(int daily = 8)
{
    Employee e = employee(1);
    e.denuvaz = Decimal(daily);
    e.prunahpz = *Decimal::parse(u"95.50");
    e.prudnpz = Decimal(500);
    e.vymzold = Decimal(480);
    return e;
}

// pocpra is a copy of kaldny, so the two agree with the calendar only for a range without a
// weekend. The hours are the caller's and are not derived from the days. prizlik stays unset,
// which is the state before liquidation.
Absence absence_of(const char* kind, QDate from, QDate to, int kaldny, int hours)
{
    Absence a;
    a.cprac = 1;
    a.typabs = QString::fromLatin1(kind);
    a.datod = from;
    a.datdo = to;
    a.kaldny = kaldny;
    a.pocpra = Decimal(kaldny);
    a.pochod = Decimal(hours);
    return a;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// slot of the same name. The tests share no state: each builds its own DataSet, queues the clerk's
// answers in `ds.port`, clicks, and then reads the stored absence back.
class TstLikvidace : public QObject
{
    Q_OBJECT
private slots:
    void compensation_from_the_hourly_average()
    {
        DataSet ds;
        ds.add_employee(worker());
        ds.add_absence(absence_of("D", QDate(2007, 5, 2), QDate(2007, 5, 2), 1, 8));
        auto form = absence_form(ds);
        QCOMPARE(form->Cmdlikvidace->toolTip(),
            QStringLiteral("Likvidace zadání evidence nepřítomnosti"));
        // Both answers are queued before the click, because the boxes open while click() is still
        // running. The first confirms the average and the hours, the second the report that the
        // record is stored.
        ds.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList { QStringLiteral("Denní průměr: 95,5\nPočet hodin: 8"),
                QStringLiteral("Záznam uložen") }));
        const Absence a = ds.absences(1).at(0);
        // 95.5 an hour × 8 hours = 764.
        QCOMPARE(a.kcsabs, Decimal(764));
        QCOMPARE(a.prizlik, QStringLiteral("A"));
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Zlikvidováno"));
        expect_all_answered(ds.port);
    }

    // A kind stored in small letters takes the route and the price of its capital.
    void a_kind_in_small_letters_is_priced_as_its_capital_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("dependants");
        QTest::addColumn<int>("kcsabs");
        // The expected 8000 is 10 days × 8 hours × 100. The stored absence has 5 days and 40
        // hours, which would give 4000, so this kind is not priced from the hours of the row.
        QTest::newRow("z: ten days at 8 hours") << "z" << 0 << 8000;
        // Here the hours of the row do count: 40 hours × 100 = 4000, and 75 % of that is 3000.
        QTest::newRow("c, one dependant: 75 %") << "c" << 1 << 3000;
    }
    void a_kind_in_small_letters_is_priced_as_its_capital()
    {
        QFETCH(QString, kind);
        QFETCH(int, dependants);
        QFETCH(int, kcsabs);
        DataSet ds;
        Employee e = worker();
        e.prunahpz = Decimal(100);
        e.vyz_osoby = dependants;
        ds.add_employee(e);
        ds.add_absence(absence_of(qPrintable(kind), QDate(2007, 5, 14), QDate(2007, 5, 18), 5, 40));
        auto form = absence_form(ds);
        ds.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QCOMPARE(ds.absences(1).at(0).kcsabs, Decimal(kcsabs));
        expect_all_answered(ds.port);
    }

    // Without an hourly average nothing is booked, and the clerk is told where to type it.
    void a_compensation_without_an_average_books_nothing()
    {
        DataSet ds;
        Employee e = worker();
        e.prunahpz = Decimal(0);
        ds.add_employee(e);
        ds.add_absence(absence_of("D", QDate(2007, 5, 2), QDate(2007, 5, 3), 2, 16));
        auto form = absence_form(ds);
        // One answer is enough, since the refusal comes in place of the two boxes of a successful
        // compensation.
        ds.port.answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn hodinový "
                                         "průměr, náhradu nelze vypočítat.\nDoplňte prosím "
                                         "„Hodinový průměr“ v okně „Mzdové údaje“ a likvidaci "
                                         "zopakujte.") });
        QCOMPARE(ds.port.boxes().at(0).icon, MessageIcon::stop);
        // The row is read back from the data set, which shows that neither the mark nor an amount
        // was written.
        const Absence a = ds.absences(1).at(0);
        QCOMPARE(a.prizlik, QString());
        QCOMPARE(a.kcsabs, Decimal(0));
        expect_all_answered(ds.port);
    }

    // Each row gives the typed text, the one message box it leads to and the amount stored. The
    // box titles are compared letter by letter and differ between the rows, so a changed title in
    // the form fails here.
    void typed_amount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("kcsabs"); // -1: not liquidated
        QTest::newRow("250") << "250"
                             << "Záznam uložen"
                             << "Hlášení" << 250;
        QTest::newRow("negative") << "-5"
                                  << "Nepřípustná hodnota"
                                  << "Hlášeni" << -1;
        QTest::newRow("cancelled") << ""
                                   << "Nepřípustná hodnota"
                                   << "Hlášeni" << -1;
        QTest::newRow("no number") << "dvěstě"
                                   << "Zadaný text „dvěstě“ není částka. Zadejte prosím číslo."
                                   << "Hlášení" << -1;
    }
    // Kind "V" has no calculation in this test: the form asks for the amount and then shows one
    // box, either the confirmation or the refusal. All four rows run through the same two steps,
    // so one script serves them.
    void typed_amount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, kcsabs);
        DataSet ds;
        ds.add_employee(worker());
        ds.add_absence(absence_of("V", QDate(2007, 5, 2), QDate(2007, 5, 3), 2, 16));
        auto form = absence_form(ds);
        // The order of the script is the order of the dialogs: first the text for the input, then
        // the answer to the box that judges it.
        ds.port.type(typed).answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QCOMPARE(ds.port.inputs().at(0).prompt, QStringLiteral("Zadejte prosím částku "));
        QCOMPARE(ds.port.inputs().at(0).title, QStringLiteral("Zadání"));
        QCOMPARE(box_texts(ds.port), QStringList { message });
        QCOMPARE(ds.port.boxes().at(0).title, title);
        const Absence a = ds.absences(1).at(0);
        // A negative expectation stands for "not liquidated": the mark must be empty and the
        // amount 0, which is why std::max turns -1 into 0 below.
        QCOMPARE(a.prizlik, kcsabs < 0 ? QString() : QStringLiteral("A"));
        QCOMPARE(a.kcsabs, Decimal(std::max(kcsabs, 0)));
        expect_all_answered(ds.port);
    }

    // The five days are split over the bands as 3, 2 and 0. The test confirms them one after
    // another, because a band opens for typing after the one before it is done, and it tries to
    // finish too early once on the way.
    void sickness_priced_in_three_bands()
    {
        DataSet ds;
        benefit_settings(ds);
        ds.add_employee(worker());
        ds.add_absence(absence_of("N", QDate(2007, 5, 14), QDate(2007, 5, 18), 5, 40));
        auto form = absence_form(ds);
        // The click opens the window and returns, although the window is modal. No answer is
        // queued, as no message box is due at this point.
        form->Cmdlikvidace->click();
        auto* w = form->Nizavys1;
        QVERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Výpočet, počet kal.dnů: 5, počet prac.dnů: 5"));
        QCOMPARE(w->Txtvymzak->text(), QStringLiteral("500,00"));
        QCOMPARE(w->Txtdays[0]->text(), QStringLiteral("3,00"));
        // The second band is locked until the first has its hours; the same check is turned round
        // after they are typed.
        QVERIFY(w->Txtdays[1]->isReadOnly());
        ds.port.answer(MessageAnswer::ok); // "Špatné rozmezí (0-3) "
        type(w->Txtdays[0], QStringLiteral("4"));
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Špatné rozmezí (0-3) ") });
        type(w->Txtdays[0], QStringLiteral("3"));
        type(w->Txthours[0], QStringLiteral("24"));
        // 3 days at 113 make 339. The amount appears as soon as the hours are left, before
        // anything is stored.
        QCOMPARE(w->Txtkc[0]->text(), QStringLiteral("339,00"));
        QVERIFY(!w->Txtdays[1]->isReadOnly());
        // Two days remain of the five after the three of the first band.
        type(w->Txtdays[1], QStringLiteral("2"));
        type(w->Txthours[1], QStringLiteral("16"));
        ds.port.answer(MessageAnswer::ok); // band 3 not confirmed yet
        w->Cmddokoncit->click();
        QVERIFY(w->isVisible());
        // Zero days and zero hours still have to be entered: leaving the boxes is what confirms
        // the third band, and without it the window refuses to finish.
        type(w->Txtdays[2], QStringLiteral("0"));
        type(w->Txthours[2], QStringLiteral("0"));
        ds.port.answer(MessageAnswer::ok); // "Záznam byl změněn "
        w->Cmddokoncit->click();
        QVERIFY(!w->isVisible());
        // The port keeps the boxes of the whole test, so mid(1) skips the refused range checked
        // above.
        QCOMPARE(box_texts(ds.port).mid(1),
            (QStringList { QStringLiteral("Neproběhli všechny vyýpočty, prosím zopakujte "
                                          "výpočty"),
                QStringLiteral("Záznam byl změněn ") }));
        const Absence a = ds.absences(1).at(0);
        // The total is the sum of the bands: 339 for the first and 622 (2 × 311) for the second
        // make 961.
        QCOMPARE(a.kcsabs, Decimal(961));
        QCOMPARE(a.kcniz, Decimal(339));
        QCOMPARE(a.kcstr, Decimal(622));
        QCOMPARE(a.dniniz, Decimal(3));
        QCOMPARE(a.hodstr, Decimal(16));
        QCOMPARE(a.vymzak, Decimal(500));
        QCOMPARE(a.prizlik, QStringLiteral("A"));
        expect_all_answered(ds.port);
    }

    void benefits_need_daily_hours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sickness") << "N";
        QTest::newRow("care") << "O";
    }
    // The refusal must come before any window opens, so both the sickness and the care window are
    // checked to be hidden, and the absence keeps no mark.
    void benefits_need_daily_hours()
    {
        QFETCH(QString, kind);
        DataSet ds;
        benefit_settings(ds);
        ds.add_employee(worker(0));
        ds.add_absence(absence_of(qPrintable(kind), QDate(2007, 5, 14), QDate(2007, 5, 15), 2, 0));
        auto form = absence_form(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QVERIFY(box_texts(ds.port).at(0).startsWith(u"Zaměstnanec nemá v mzdových údajích"));
        QVERIFY(!form->Nizavys1->isVisible() && !form->Form_jina->isVisible());
        QCOMPARE(ds.absences(1).at(0).prizlik, QString());
        expect_all_answered(ds.port);
    }

    // A new employee has no daily base: the window says where it is typed, books nothing from
    // a base of 0, and prices the bands from a base typed in it.
    void sickness_without_a_daily_base()
    {
        DataSet ds;
        benefit_settings(ds);
        Employee e = worker();
        e.prudnpz = Decimal(0);
        ds.add_employee(e);
        ds.add_absence(absence_of("N", QDate(2007, 5, 14), QDate(2007, 5, 18), 5, 40));
        auto form = absence_form(ds);
        // This box belongs to the opening of the window, so its answer has to be queued before the
        // click.
        ds.port.answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        auto* w = form->Nizavys1;
        QVERIFY(w->isVisible());
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn denní "
                                         "vyměřovací základ.\nDoplňte jej prosím do pole „Denní "
                                         "vyměřovací základ (DNP)“ v okně „Mzdové údaje“, nebo jej "
                                         "zadejte v tomto okně.") });
        // The days are left as the window proposes them; typing the hours is enough to confirm the
        // three bands.
        type(w->Txthours[0], QStringLiteral("24"));
        type(w->Txthours[1], QStringLiteral("16"));
        type(w->Txthours[2], QStringLiteral("0"));
        QCOMPARE(w->Txtkc[0]->text(), QStringLiteral("0,00"));
        ds.port.answer(MessageAnswer::ok);
        w->Cmddokoncit->click();
        QVERIFY(w->isVisible());
        QCOMPARE(box_texts(ds.port).at(1),
            QStringLiteral("Není stanoven denní vyměřovací základ\n nelze pokračovat "));
        QCOMPARE(ds.absences(1).at(0).prizlik, QString());
        // A new base prices the confirmed bands again at once: the first goes from 0,00 to 339,00
        // without its hours being left a second time. The total stored below is 961, as in the
        // test with the base of 500 from the wage data.
        type(w->Txtvymzak, QStringLiteral("500"));
        QCOMPARE(w->Txtkc[0]->text(), QStringLiteral("339,00"));
        ds.port.answer(MessageAnswer::ok); // "Záznam byl změněn "
        w->Cmddokoncit->click();
        QVERIFY(!w->isVisible());
        const Absence a = ds.absences(1).at(0);
        QCOMPARE(a.kcsabs, Decimal(961));
        QCOMPARE(a.vymzak, Decimal(500));
        expect_all_answered(ds.port);
    }

    // Finishing without days is refused and leaves the window open for the correction. Leaving the
    // days then fills in the hours: 2 days × 8 daily hours = 16.
    void care_of_two_days()
    {
        DataSet ds;
        benefit_settings(ds);
        ds.add_employee(worker());
        ds.add_absence(absence_of("O", QDate(2007, 5, 14), QDate(2007, 5, 15), 2, 16));
        auto form = absence_form(ds);
        form->Cmdlikvidace->click();
        auto* w = form->Form_jina;
        QVERIFY(w->isVisible());
        ds.port.answer(MessageAnswer::ok);
        w->Cmddokoncit->click(); // no days yet
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Špatný počet proplácených dnů a nebo hodin ") });
        type(w->Txtdays, QStringLiteral("2"));
        QCOMPARE(w->Txthours->text(), QStringLiteral("16,00"));
        ds.port.answer(MessageAnswer::ok);
        w->Cmddokoncit->click();
        QVERIFY(!w->isVisible());
        const Absence a = ds.absences(1).at(0);
        // 2 × 311 = 622, the same as two days of the second sickness band at the same base of 500.
        QCOMPARE(a.kcsabs, Decimal(622));
        QCOMPARE(a.dnivys, Decimal(2));
        QCOMPARE(a.hodvys, Decimal(16));
        expect_all_answered(ds.port);
    }

    // The absence runs over 32 calendar days, 2 in May and 30 in June, but the data set stands in
    // May, so two days are paid. The window proposes them itself and the test types nothing.
    void maternity_days_of_the_month()
    {
        DataSet ds;
        benefit_settings(ds);
        Employee e = worker();
        // A base of 700 lies between the limits 550 and 790, so this price also depends on the 60
        // % of the settings, unlike those at a base of 500.
        e.prudnpz = Decimal(700);
        ds.add_employee(e);
        ds.add_absence(absence_of("M", QDate(2007, 5, 30), QDate(2007, 6, 30), 32, 0));
        auto form = absence_form(ds);
        form->Cmdlikvidace->click();
        ds.port.answer(MessageAnswer::ok);
        form->Form_jina2->Cmddokoncit->click();
        QVERIFY(!form->Form_jina2->isVisible());
        const Absence a = ds.absences(1).at(0);
        QCOMPARE(a.kcsabs, Decimal(884)); // the 30th and 31st of May
        QCOMPARE(a.dnivys, Decimal(2));
        // The 16 hours come from 2 days × 8 daily hours; the stored absence was given 0.
        QCOMPARE(a.hodvys, Decimal(16));
        expect_all_answered(ds.port);
    }

    void benefits_switched_off_ask_for_the_amount()
    {
        DataSet ds;
        benefit_settings(ds, "N");
        ds.add_employee(worker());
        ds.add_absence(absence_of("N", QDate(2007, 5, 14), QDate(2007, 5, 15), 2, 16));
        auto form = absence_form(ds);
        // Three dialogs follow one another within the click: the notice that benefits are off, the
        // input for the amount and the confirmation. The script must keep this order.
        ds.port.answer(MessageAnswer::ok).type(QStringLiteral("700")).answer(MessageAnswer::ok);
        form->Cmdlikvidace->click();
        QVERIFY(!form->Nizavys1->isVisible());
        QCOMPARE(box_texts(ds.port).at(0),
            QStringLiteral("Není zapnuto v konfiguraci proplácet dávky NP \n Výpočet se "
                           "provede zádáním částky"));
        const Absence a = ds.absences(1).at(0);
        QCOMPARE(a.kcsabs, Decimal(700));
        // The typed 700 goes into the total alone; the days of the first band stay 0, since no
        // band was calculated.
        QCOMPARE(a.dniniz, Decimal(0));
        expect_all_answered(ds.port);
    }

    void without_the_right_nothing_is_liquidated()
    {
        DataSet ds;
        // The right is taken away before the form is built, because the state of the button is
        // checked right after that.
        ds.context->globals.gloprkiv = false;
        ds.add_employee(worker());
        ds.add_absence(absence_of("D", QDate(2007, 5, 2), QDate(2007, 5, 2), 1, 8));
        auto form = absence_form(ds);
        QVERIFY(!form->Cmdlikvidace->isEnabled());
        ds.port.answer(MessageAnswer::ok);
        // click() does nothing on a disabled button, so the handler is called directly. This shows
        // that it checks the right itself and does not rely on the button being grey.
        form->Cmdlikvidace_Click();
        QCOMPARE(ds.absences(1).at(0).prizlik, QString());
        expect_all_answered(ds.port);
    }
};

// QTEST_MAIN supplies main(). The moc file has to be included after it because the class with
// Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TstLikvidace)
#include "tst_likvidace.moc"
