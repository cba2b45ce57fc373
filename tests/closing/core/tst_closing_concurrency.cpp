// Two PCs at once, as two processes on one data set: the real monthly closing against another PC
// storing an advance or a computed payslip, two closings at once, the year closing against an
// advance. Each round must end exactly as the two actions run one after the other (or one of
// them alone, when it was refused), what reported success must be on disk, and a refusal is
// told in Czech, without the engine's English.
#include "tests/closing/core/concurrency_actions.h"
#include "tests/support/fixture_company.h"
#include "tests/support/kill_child.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

using namespace closing_fixture;

namespace {

struct Serial
{
    QStringList state;
    bool first_ok = false;
    bool second_ok = false;
};

QStringList state_of(const QString& root, bool year)
{
    DataSet d(root);
    d.catalog = concurrency::catalog(year);
    return year ? year_fixture::year_dump(d) : dump(d);
}

} // namespace

class TstClosingConcurrency : public QObject
{
    Q_OBJECT

    DataSet month_;
    DataSet year_;
    QHash<QString, Serial> serial_;

    const DataSet& template_of(bool year) const { return year ? year_ : month_; }

    // The actions run one after the other in this process, each PC with a session of its own;
    // an empty action is left out (it counts as refused).
    Serial serial(bool year, const QString& first, const QString& second)
    {
        const QString key = QStringLiteral("%1|%2|%3").arg(year).arg(first, second);
        if (const auto it = serial_.constFind(key); it != serial_.constEnd())
            return *it;
        QTemporaryDir dir;
        const QString root = kiv::testing::fresh_copy(template_of(year).kiv_file(), dir);
        const kiv::db::Catalog catalog = concurrency::catalog(year);
        Serial out;
        const auto run = [&](const QString& action, const QString& pc) {
            if (action.isEmpty())
                return false;
            Session s(kiv::db::Location::data_set(root + QStringLiteral("/data/kiv.db"), {}),
                kiv::testing::session_options(catalog, pc, 5000));
            return concurrency::act(s, action).ok;
        };
        out.first_ok = run(first, QStringLiteral("PC1"));
        out.second_ok = run(second, QStringLiteral("PC2"));
        out.state = state_of(root, year);
        serial_.insert(key, out);
        return out;
    }

private slots:
    void initTestCase()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        QVERIFY(QFile::copy(company.data_file(), month_.kiv_file()));
        year_fixture::closed_year(year_);
        // Each action alone is done: the rounds test the meeting, not the actions.
        for (const auto& [year, action] : { std::pair { false, QStringLiteral("close") },
                 { false, QStringLiteral("advance:101") }, { false, QStringLiteral("payslip:111") },
                 { true, QStringLiteral("year") }, { true, QStringLiteral("advance:1") } })
            QVERIFY2(serial(year, action, {}).first_ok, qPrintable(action));
    }

    void round_ends_in_a_serial_state_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("busy_ms"); // how long the second PC waits for the data
        const struct
        {
            const char* name;
            bool year;
            const char* first;
            const char* second;
        } pairs[] = {
            { "closing, advance", false, "close", "advance:101" },
            { "closing, payslip", false, "close", "payslip:111" },
            { "two closings", false, "close", "close" },
            { "year closing, advance", true, "year", "advance:1" },
        };
        for (const auto& p : pairs) {
            for (const int delay : { 0, 80 })
                QTest::addRow("%s, %d ms", p.name, delay)
                    << p.year << QString::fromLatin1(p.first) << QString::fromLatin1(p.second)
                    << delay << 5000;
            // The second PC gives up waiting while the first holds the data.
            QTest::addRow("%s, 20 ms, refused", p.name)
                << p.year << QString::fromLatin1(p.first) << QString::fromLatin1(p.second) << 20
                << 50;
        }
    }
    void round_ends_in_a_serial_state()
    {
        QFETCH(bool, year);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, delay);
        QFETCH(int, busy_ms);
        QTemporaryDir dir;
        const QString root = kiv::testing::fresh_copy(template_of(year).kiv_file(), dir);
        const QString kind = year ? QStringLiteral("year") : QStringLiteral("month");
        const auto [a, b] = kiv::testing::run_two_children(QStringLiteral(KIV_CONCURRENCY_CHILD),
            { root, first, kind, QStringLiteral("5000") },
            { root, second, kind, QString::number(busy_ms) }, delay);
        const QStringList state = state_of(root, year);

        static const QRegularExpression english(
            QStringLiteral("\\b(database|disk|locked|busy|error|readonly|constraint|sqlite|I/O|"
                           "EXCEPTION|unknown)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& said : { a, b }) {
            QVERIFY2(said == u"OK" || said.startsWith(u"REFUSED "), qPrintable(said));
            if (said != u"OK") {
                QVERIFY2(said.size() > 12, qPrintable(said));
                QVERIFY2(!english.match(said).hasMatch(), qPrintable(said));
            }
        }
        // A PC that gave up waiting says that another user holds the data.
        if (busy_ms < 1000 && b != u"OK" && !b.contains(u"Soubor výplatních lístků je prazdný"))
            QVERIFY2(b.contains(QStringLiteral("jiný uživatel")), qPrintable(b));
        const bool a_ok = a == u"OK";
        const bool b_ok = b == u"OK";
        const Serial orders[] = { serial(year, first, second), serial(year, second, first),
            serial(year, first, {}), serial(year, second, {}) };
        const std::pair<bool, bool> said[] = { { orders[0].first_ok, orders[0].second_ok },
            { orders[1].second_ok, orders[1].first_ok }, { orders[2].first_ok, false },
            { false, orders[3].first_ok } };
        bool serial_state = !a_ok && !b_ok && state == state_of(template_of(year).root, year);
        for (int i = 0; i < 4; ++i)
            serial_state
                = serial_state || (said[i] == std::pair { a_ok, b_ok } && state == orders[i].state);
        QVERIFY2(serial_state, qPrintable(QStringLiteral("%1 / %2").arg(a, b)));
    }
};

QTEST_GUILESS_MAIN(TstClosingConcurrency)
#include "tst_closing_concurrency.moc"
