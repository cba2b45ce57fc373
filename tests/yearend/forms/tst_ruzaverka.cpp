// The year closing form: its controls and pages, the right, and the report of a run.
#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/hooked_message_port.h"
#include "tests/yearend/core/year_fixture.h"
#include "yearend/forms/ruzaverka.h"

#include <QTest>

using namespace year_fixture;
using kiv::common::MessageAnswer;
using kiv::yearend::forms::ruzaverka;

namespace {

// Holds all that the form needs for its whole life. The context is built from the port and the
// clock, so both must be declared before it.
struct FormFixture
{
    DataSet data;
    kiv::testing::HookedMessagePort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 1, 2), QTime(10, 0, 0)) };
    kiv::common::AppContext context { port, clock };

    // The year is set up before the form's session is opened on it. The context is also registered
    // globally and has to be taken back in the destructor.
    explicit FormFixture(bool right = true)
    {
        closed_year(data);
        context.globals.gloprkiv = right;
        context.session = std::make_unique<Session>(data.session(QStringLiteral("PC1")));
        kiv::libs::set_app_context(&context);
    }
    // Forms still open go first, while the context and the session they may use are still there.
    ~FormFixture()
    {
        for (kiv::libs::BaseForm* f : kiv::libs::open_work_forms())
            delete f;
        kiv::libs::set_app_context(nullptr);
        context.session.reset();
    }
};

} // namespace

class TstRuzaverka : public QObject
{
    Q_OBJECT
private slots:
    // Without the right the closing cannot be started, yet both pages stay reachable through their
    // buttons.
    void pages_and_right()
    {
        FormFixture f(false);
        ruzaverka form(f.context);
        QCOMPARE(form.windowTitle(), QStringLiteral("Roční uzávěrka"));
        QVERIFY(!form.Cmdostra->isEnabled());
        QCOMPARE(form.Pgf1->count(), 2);
        QCOMPARE(form.Pgf1->currentIndex(), 0);
        form.Cmdtisk->click();
        QCOMPARE(form.Pgf1->currentIndex(), 1);
        form.Cmdhlaseni->click();
        QCOMPARE(form.Pgf1->currentIndex(), 0);
    }

    void run_reports_on_the_page()
    {
        FormFixture f;
        ruzaverka form(f.context);
        QVERIFY(form.Cmdostra->isEnabled());
        // The answers are used up in the order queued; the number is typed with a decimal comma.
        // The check for unused answers then shows that every question was asked.
        f.port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::yes)
            .type(QStringLiteral("2,5"))
            .answer(MessageAnswer::ok);
        form.Cmdostra->click();
        QCOMPARE(f.port.unused_answers(), 0);
        QCOMPARE(form.Edthlchyb->toPlainText(), QStringLiteral("Závěrka skončila bez chyb"));
        // The second press meets the guard, told on the page; the first run's report is gone
        // as the second asks.
        QString shown_while_asking = QStringLiteral("not asked");
        // The hook runs while the box is up. The starting text "not asked" tells a hook that never
        // ran from a page that was empty.
        f.port.on_box = [&](const kiv::common::MessageRequest&) {
            shown_while_asking = form.Edthlchyb->toPlainText();
        };
        f.port.answer(MessageAnswer::ok);
        form.Cmdostra->click();
        QCOMPARE(shown_while_asking, QString());
        // The first run has moved the period on from month 13, so the guard now reports month 01,
        // and the closing line lacks "bez chyb".
        QCOMPARE(form.Edthlchyb->toPlainText(),
            QStringLiteral("Pozor,nelze provést roční uzávěrku! Měsíc je :01\nzávěrka skončila "));
    }
};

QTEST_MAIN(TstRuzaverka)
#include "tst_ruzaverka.moc"
