// The settlement screen over the fixture company: rights, the fill of one and of all, the
// addition, the find, the edit's number check, the storing on a move.
#include "yearend/forms/rocni_zuctovani.h"

#include "closing/core/archives.h"
#include "tests/prog/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;
using kiv::decimal::Decimal;

class TstRocniZuctovani : public QObject
{
    Q_OBJECT

private slots:
    void screen_jobs()
    {
        testing::FixtureCompany company(&closing::add_archive_tables);
        company.archive_months({ "012007", "022007" });
        fixture::Installation fx;
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        {
            yearend::forms::rocni_zuctovani f(*fx.context);
            QCOMPARE(f.current_cprac(), company.employees().front());
            QVERIFY(!f.row());
            QVERIFY(f.Cmdnacti->isEnabled());
            QVERIFY(!f.Cmdsave1->isEnabled());

            fx.port.answer(MessageAnswer::yes);
            f.Cmdnacti_Click();
            QVERIFY(f.row());
            QCOMPARE(f.boxes.value("odvo")->text(), QStringLiteral("01/2007"));
            const Decimal income = f.row()->row.prijmy;

            // Two additions answered Yes accumulate; one answered No adds nothing.
            for (auto answer : { MessageAnswer::yes, MessageAnswer::no, MessageAnswer::yes }) {
                f.Cmdpripocet_Click();
                QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::addition);
                QCOMPARE(f.Cmdpripocet->text(), QStringLiteral("Uložit"));
                QVERIFY(!f.Cmdclose1->isEnabled());
                f.additions.value("prijmy")->setText(QStringLiteral("1000"));
                fx.port.answer(answer);
                f.Cmdpripocet_Click();
            }
            QCOMPARE(f.row()->row.prijmy, income + Decimal(2000));
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::browse);

            // Find: empty, unknown, found; the move stores the addition.
            fx.port.cancel_input();
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            fx.port.type(QStringLiteral("abc"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            QCOMPARE(fx.box_texts().mid(fx.box_texts().size() - 2),
                QStringList({ "Není co hledat", "Pracovník s číslem: abc nenalezen" }));
            fx.port.type(QStringLiteral("103"));
            f.Cmdfind_Click();
            QCOMPARE(f.current_cprac(), 103);
            const auto stored = yearend::read_annual_row(*fx.context->session, company.employees().front());
            QCOMPARE(stored->row.prijmy, income + Decimal(2000));

            // Fill of all, then an edit cannot take another employee's number.
            fx.port.answer(MessageAnswer::yes);
            f.Cmdnactivse_Click();
            QCOMPARE(f.current_cprac(), company.employees().front());
            f.Cmdedit_Click();
            QVERIFY(f.boxes.value("prijmy")->isEnabled());
            f.boxes.value("cprac")->setText(QStringLiteral("103"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdsave_Click();
            QVERIFY(fx.box_texts().last().contains(QStringLiteral("103")));
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::edit);
            f.boxes.value("cprac")->setText(QString::number(company.employees().front()));
            f.boxes.value("dannova")->setText(QStringLiteral("1"));
            f.recompute_edit();
            QVERIFY(f.row()->row.dannova != Decimal(1));
            f.Cmdsave_Click();
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::browse);
        }
        fx.context->globals.gloprkiv = false;
        {
            yearend::forms::rocni_zuctovani f(*fx.context);
            QVERIFY(!f.Cmdnacti->isEnabled());
            QVERIFY(!f.Cmdedit1->isEnabled());
            QVERIFY(!f.Cmdpripocet->isEnabled());
            QVERIFY(f.Cmdfind1->isEnabled());
        }
        fx.context->session.reset();
    }

    // In month "13" the screen does not open.
    void month13_guard()
    {
        testing::FixtureCompany company(&closing::add_archive_tables, false);
        fixture::Installation fx;
        fx.context->session = std::make_unique<db::Session>(company.session());
        fx.context->session->exec(QStringLiteral("update minfo set obsah1 = ? where trim(klic) = ?"),
            { db::Value(QStringLiteral("132007")), db::Value(QStringLiteral("VO")) });
        fx.port.answer(MessageAnswer::ok);
        QCOMPARE(yearend::forms::open_rocni_zuctovani(*fx.context), nullptr);
        QCOMPARE(fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13" }));
        fx.context->session.reset();
    }
};

QTEST_MAIN(TstRocniZuctovani)
#include "tst_rocni_zuctovani.moc"
