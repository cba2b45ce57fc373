// The catalogue's insurance, absence and work-statement prints (8, 10 to 15) over the fixture
// company with March and April closed: which rows each selects, in which order, and the merged
// bases and premiums of the secondary relationships.
#include "prints/core/insurance_prints.h"
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace prints_fixture;
using kiv::common::MessageAnswer;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::PeriodMode;
using kiv::prints::PrintRun;

class TstInsurancePrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        // A payslip without an insurer, and a health base whose premium is 22.005 crowns.
        s.exec(
            QStringLiteral("update pvl set kodpoj = '' where cprac = ?"), { Value(Decimal(105)) });
        s.exec(QStringLiteral("update pvl set zpzaklad = ? where cprac = ?"),
            { Value(Decimal(163)), Value(Decimal(104)) });
        s.close();
        company_->close_month(QStringLiteral("032007"));
        company_->close_month(QStringLiteral("042007"), 2);
    }
    void cleanupTestCase() { company_.reset(); }

    void rows_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<QString>("period"); // empty: the open month
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        const QList<MessageAnswer> none;
        const QStringList by_insurer { "101", "103", "106", "108", "109", "112", "102", "104",
            "107" };
        QTest::newRow("8 benefit absences only: no holiday, no unpaid leave")
            << 8 << "" << none << "cprac" << QStringList { "102", "104" } << "typabs"
            << QStringList { "N", "O" };
        QTest::newRow("8 closed: every closed month of the year, after its message")
            << 8 << "042007" << QList { MessageAnswer::ok } << "cprac"
            << QStringList { "102", "102", "104", "104" } << "typabs"
            << QStringList { "N", "N", "O", "O" };
        QTest::newRow("10 participants: DP and zero bases left out, absence days of the month")
            << 10 << "" << QList { MessageAnswer::yes } << "cprac"
            << QStringList { "101", "102", "103", "104", "105", "107", "108", "112" } << "absence"
            << QStringList { "0", "11", "0", "3", "4", "0", "0", "0" };
        QTest::newRow("10 participants: the substitute days leave unpaid leave out")
            << 10 << "" << QList { MessageAnswer::yes } << "cprac"
            << QStringList { "101", "102", "103", "104", "105", "107", "108", "112" } << "nahrdoba"
            << QStringList { "0", "11", "0", "3", "0", "0", "0", "0" };
        QTest::newRow("11 absences with working days, the master's centre")
            << 11 << "" << none << "cprac" << QStringList { "101", "102", "104", "105" } << "str"
            << QStringList { "S1", "S1", "S2", "S1" };
        QTest::newRow("12 by insurer, without an insurer left out, parts' bases beside")
            << 12 << "" << none << "cprac" << by_insurer << "spzaklad1"
            << QStringList { "0", "0", "0", "0", "0", "0", "6000", "3000", "5000" };
        QTest::newRow("13 the parts' health premiums beside")
            << 13 << "" << none << "cprac" << by_insurer << "zppojist"
            << QStringList { "0", "0", "0", "0", "0", "0", "270", "135", "225" };
        QTest::newRow("12 closed: that month's parts only")
            << 12 << "042007" << none << "cprac" << by_insurer << "sppojist"
            << QStringList { "0", "0", "0", "0", "0", "0", "480", "240", "400" };
        QTest::newRow("14 one row per insurer, payslips counted")
            << 14 << "" << none << "kodpoj" << QStringList { "111", "201", "207", "211" } << "poct"
            << QStringList { "6", "1", "1", "1" };
        QTest::newRow("14 each premium rounded up apart: 22 + 405")
            << 14 << "" << none << "kodpoj" << QStringList { "111", "201", "207", "211" }
            << "zp_zam" << QStringList { "-", "-", "427", "-" };
        QTest::newRow("15 open month by centre, the master's averages")
            << 15 << "" << none << "cprac"
            << QStringList { "101", "102", "105", "107", "108", "109", "112", "103", "104", "106" }
            << "str" << QStringList { "S1", "S1", "S1", "S1", "S1", "S1", "S1", "S2", "S2", "S2" };
        QTest::newRow("15 closed April: March and April summed, their calendar days")
            << 15 << "042007" << none << "cprac"
            << QStringList { "101", "102", "105", "107", "108", "109", "112", "103", "104", "106" }
            << "kaldny" << QStringList(10, "61");
        QTest::newRow("15 closed March: March only")
            << 15 << "032007" << none << "cprac"
            << QStringList { "101", "102", "105", "107", "108", "109", "112", "103", "104", "106" }
            << "kaldny" << QStringList(10, "31");
    }
    void rows()
    {
        QFETCH(int, print);
        QFETCH(QString, period);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, key);
        QFETCH(QStringList, numbers);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        for (MessageAnswer a : answers)
            port.answer(a);
        const auto context
            = context_of(s, period.isEmpty() ? PeriodMode::current : PeriodMode::archive, period);
        const PrintRun r = run_print(s, print, context, port);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(column_values(r.data.rows, key), numbers);
        QStringList got = column_values(r.data.rows, column);
        for (int i = 0; i < values.size() && i < got.size(); ++i)
            if (values[i] == u"-")
                got[i] = QStringLiteral("-");
        QCOMPARE(got, values);
        s.close();
    }

    // A part letter in small letters is the main part, as in the payslip and the closing.
    void assessment_days_read_the_part_letter_in_capitals()
    {
        kiv::db::Session s = company_->session();
        const QString set = QStringLiteral("update pabs set typrp = ? where cprac = ?");
        s.exec(set, { Value("a"), Value(Decimal(102)) });
        kiv::testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::yes);
        const PrintRun r = run_print(s, 10, context_of(s, PeriodMode::current, QString()), port);
        s.exec(set, { Value("A"), Value(Decimal(102)) });
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // 102 is the second row: sickness from May 21st to 31st.
        const QStringList days = column_values(r.data.rows, QStringLiteral("nahrdoba"));
        QCOMPARE(days.at(1), QStringLiteral("11"));
        QCOMPARE(column_values(r.data.rows, QStringLiteral("absence")).at(1), days.at(1));
        s.close();
    }

    // The employee's whole figures: his payslip's and all his secondary parts'.
    void merged_figures()
    {
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run_print(s, 12, context_of(s, PeriodMode::current), port);
        const auto pvl
            = s.query(QStringLiteral("select spzaklad, pojizdr from pvl where cprac = ?"),
                { Value(Decimal(102)) });
        for (int row = 0; row < r.data.rows.row_count(); ++row) {
            if (r.data.rows.value(row, u"cprac").integer() != 102)
                continue;
            QCOMPARE(r.data.rows.value(row, u"spzaklad").number(),
                pvl.value(0, 0).number() + Decimal(6000));
            QCOMPARE(r.data.rows.value(row, u"pojizdr").number(),
                pvl.value(0, 1).number() + Decimal(270));
        }
        s.close();
    }

    void refusals_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("10 refuses a closed month")
            << 10 << "042007" << QList<MessageAnswer> {} << kiv::prints::assessment_current_only;
        QTest::newRow("10 non-participants: the agreement is insured, nobody left")
            << 10 << "" << QList { MessageAnswer::no } << kiv::prints::nothing_to_print;
        QTest::newRow("11 refuses a closed month")
            << 11 << "042007" << QList<MessageAnswer> {} << kiv::prints::absences_current_only;
    }
    void refusals()
    {
        QFETCH(int, print);
        QFETCH(QString, period);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, message);
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        for (MessageAnswer a : answers)
            port.answer(a);
        const auto context
            = context_of(s, period.isEmpty() ? PeriodMode::current : PeriodMode::archive, period);
        const PrintRun r = run_print(s, print, context, port);
        QVERIFY(r.status != PrintRun::Status::ready);
        QCOMPARE(r.message.text, message);
        s.close();
    }

    // The countable earnings and hours of summed months.
    void countable_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("dovsva");
        QTest::addColumn<int>("dovh");
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QString>("a2");
        QTest::newRow("May takes the premiums out") << "05"
                                                    << "N" << 0 << "26000"
                                                    << "170";
        QTest::newRow("November too") << "11"
                                      << "N" << 0 << "26000"
                                      << "170";
        QTest::newRow("April keeps them") << "04"
                                          << "N" << 0 << "27000"
                                          << "170";
        QTest::newRow("holiday counted, but no holiday hours") << "04"
                                                               << "A" << 0 << "27000"
                                                               << "170";
        QTest::newRow("holiday counted with its hours") << "04"
                                                        << "A" << 16 << "29000"
                                                        << "186";
    }
    void countable()
    {
        QFETCH(QString, month);
        QFETCH(QString, dovsva);
        QFETCH(int, dovh);
        QFETCH(QString, a1);
        QFETCH(QString, a2);
        using kiv::db::Field;
        QList<Field> columns;
        for (const char* c : { "zakld", "dovnah", "ostnah", "placsvat", "podilhv", "odstup",
                 "odskod", "premielz", "sone", "pohot", "auto", "pripost", "pripl5", "pripl6",
                 "pripl7", "odpr", "p25", "p50", "svathod", "dovh", "zakmzdat", "kateg" })
            columns.append(Field { QString::fromLatin1(c), kiv::db::FieldType::number, 12, 2 });
        kiv::db::ResultSet rows(QStringLiteral("t"), columns);
        rows.append_row();
        auto set = [&](const char* c, int v) { rows.set_value(0, c, Value(Decimal(v))); };
        set("zakld", 30000);
        set("dovnah", 2000);
        set("premielz", 1000);
        set("pohot", 1000); // supplement 2 does not count
        set("odpr", 160);
        set("p25", 10);
        set("svathod", 8); // neither THP nor a monthly wage
        set("dovh", dovh);
        set("kateg", 1);
        const auto c = kiv::prints::countable_of_sums(
            rows, 0, month, dovsva, { "A", "N", "A", "A", "A", "A", "A" });
        QCOMPARE(c.a1.to_canonical(), a1);
        QCOMPARE(c.a2.to_canonical(), a2);
    }
};

QTEST_MAIN(TstInsurancePrints)
#include "tst_insurance_prints.moc"
