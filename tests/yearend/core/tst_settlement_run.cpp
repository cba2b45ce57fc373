// The settlement screen's jobs: the fill of all with its progress, the search text, the
// addition, the rights and the number of an edited row.
#include "yearend/core/settlement_run.h"

#include "closing/core/archives.h"
#include "tests/support/fixture_company.h"

#include <QtTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using namespace kiv::yearend;

class TestSettlementRun : public QObject
{
    Q_OBJECT

    const kiv::personnel::Rights clerk { true, false };
    // Lacks the flag that clerk has; the fills and the addition must refuse these rights.
    const kiv::personnel::Rights reader { false, false };

private slots:
    // At most two decimals, rounded, with a decimal comma and no trailing zeros: 2 of 3 gives
    // 66,67 and 1 of 8 gives 12,5. A total of zero must not divide; it gives the closing text,
    // which differs from the last step's by its capital letter.
    void progress_texts()
    {
        QCOMPARE(fill_progress_text(1, 4), QStringLiteral("hotovo 25 %"));
        QCOMPARE(fill_progress_text(4, 4), QStringLiteral("hotovo 100 %"));
        QCOMPARE(fill_progress_text(1, 3), QStringLiteral("hotovo 33,33 %"));
        QCOMPARE(fill_progress_text(2, 3), QStringLiteral("hotovo 66,67 %"));
        QCOMPARE(fill_progress_text(1, 8), QStringLiteral("hotovo 12,5 %"));
        QCOMPARE(fill_progress_text(0, 0), QStringLiteral("Hotovo 100 %"));
    }

    void not_found_message()
    {
        QCOMPARE(not_found_text(QStringLiteral("abc")),
            QStringLiteral("Pracovník s číslem: abc nenalezen"));
    }

    void fill_all_addition_and_rights()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        company.archive_months({ "012007", "022007" });
        kiv::db::Session s = company.session();

        QVERIFY(!fill_all(s, reader).ok);
        QVERIFY(!fill_one(s, company.roles.full_time, reader).ok);
        // The refusals must come before any write, so the table is still empty.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from rvd")).integer(), 0);

        QStringList texts;
        const FillAllResult all
            = fill_all(s, clerk, [&](const QString& t) { texts << t; });
        QVERIFY2(all.ok && all.refusals.isEmpty(), qPrintable(all.refusals.join(u'\n')));
        const int count = int(company.employees().size());
        QCOMPARE(all.filled, count);
        // One text after each employee and one closing text, which is why the last two differ only
        // in their first letter.
        QCOMPARE(texts.size(), count + 1);
        QCOMPARE(texts.at(count - 1), QStringLiteral("hotovo 100 %"));
        QCOMPARE(texts.last(), QStringLiteral("Hotovo 100 %"));
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from rvd")).integer(), count);
        // The one who left the staff has his row as well.
        QVERIFY(read_annual_row(s, company.roles.left_staff));

        const int who = company.roles.full_time;
        const AnnualRow before = read_annual_row(s, who)->row;
        AnnualAddition add;
        add.prijmy = 10000;
        add.sp = 800;
        add.zp = 450;
        QVERIFY(!add_to_settlement(s, who, add, reader));
        QVERIFY(add_to_settlement(s, who, add, clerk));
        QVERIFY(add_to_settlement(s, who, add, clerk));
        const AnnualRow after = read_annual_row(s, who)->row;
        // Two additions by the clerk make 2 x 10000. The exact sum also shows that the refused
        // attempt with the reader's rights added nothing.
        QCOMPARE(after.prijmy, before.prijmy + Decimal(20000));
        QCOMPARE(after.sp, before.sp + Decimal(1600));
        // Each addition raises the base by 10000 - 800 - 450 = 8750 before rounding, enough to
        // move the tax.
        QVERIFY(after.dannova > before.dannova);
        // No settlement row exists for 999, and an addition does not create one.
        QVERIFY(!add_to_settlement(s, 999, add, clerk));

        // An edit cannot give the row another employee's number.
        const auto row = read_annual_row(s, who);
        // The row's own number and the unused 999 pass; a number that belongs to another
        // employee's row is refused with a text naming it.
        QVERIFY(!edited_number_refusal(s, row->record, who));
        QVERIFY(!edited_number_refusal(s, row->record, 999));
        const auto refusal = edited_number_refusal(s, row->record, company.roles.fixed_term);
        QVERIFY(refusal);
        QVERIFY(refusal->contains(QString::number(company.roles.fixed_term)));
    }
};

QTEST_GUILESS_MAIN(TestSettlementRun)
#include "tst_settlement_run.moc"
