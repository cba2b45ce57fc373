/*
 * Runs the table helpers against a real database in a temporary folder: counting rows by field
 * values, emptying the current row, closing listed tables and leaving all open transactions. The
 * table declarations are added once, while each test gets a fresh kmen file, session and cursor
 * with the same four rows. COUNTRECORDS reports trouble through a message port, so its tests hand
 * it a scripted one and check both the returned number and what the user was told.
 */
#include "common/table_procedures.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/support/scripted_message_port.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kiv;
using common::FieldCondition;
using common::MessageAnswer;

Q_DECLARE_METATYPE(QList<FieldCondition>)

class TstTableProcedures : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // The session options keep a pointer to this catalog, so it is declared before the session and
    // outlives it. Members are destroyed in reverse order: cursor, session, catalog.
    db::Catalog catalog;
    std::unique_ptr<db::Session> session;
    db::Cursor kmen;

private slots:
    void initTestCase()
    {
        catalog.add_free_table(db::TableDecl(QStringLiteral("kmen"))
                                   .number(QStringLiteral("cprac"), 5)
                                   .text(QStringLiteral("prijmeni"), 20)
                                   .date(QStringLiteral("nastup"))
                                   .logical(QStringLiteral("clen")));
        catalog.add_free_table(
            db::TableDecl(QStringLiteral("pvl")).number(QStringLiteral("cprac"), 5));
    }
    void init()
    {
        // The folder is shared by the tests of this class. Without removing the file, the rows of
        // the previous test would still be there and the counts would grow.
        QFile::remove(dir.filePath(QStringLiteral("kmen.db")));
        db::SessionOptions options = db::default_session_options();
        options.catalog = &catalog;
        session = std::make_unique<db::Session>(db::Location::free_tables(dir.path()), options);
        kmen = session->open(QStringLiteral("kmen"));
        const QList<std::pair<int, QString>> rows { { 1, "Novák" }, { 2, "Dvořák" }, { 3, "Novák" },
            { 4, "Novák" } };
        for (const auto& [number, name] : rows) {
            kmen.append();
            kmen.replace(u"cprac", decimal::Decimal(number));
            kmen.replace(u"prijmeni", name);
            kmen.replace(u"clen", true);
            kmen.store();
        }
        // The cursor still stands on the row appended last, number 4, so that is the one marked.
        // Numbers 1, 2 and 3 stay live.
        kmen.mark_deleted(); // the last Novák
        kmen.store();
    }
    void cleanup()
    {
        // The cursor belongs to the session, so it is let go before the session is closed.
        kmen = {};
        session.reset();
    }

    void rows_are_counted_by_field_values_data()
    {
        QTest::addColumn<QList<FieldCondition>>("filter");
        QTest::addColumn<bool>("ignore_table_filter");
        QTest::addColumn<qint64>("count");
        const FieldCondition novak { "prijmeni", db::Value(QStringLiteral("Novák")) };
        // Three live rows; two of them are Novák, numbers 1 and 3, since the marked row 4 is not
        // counted.
        QTest::newRow("all live rows") << QList<FieldCondition>() << true << qint64(3);
        QTest::newRow("by a text") << QList<FieldCondition> { novak } << true << qint64(2);
        QTest::newRow("by two fields")
            << QList<FieldCondition> { novak, { "CPRAC", db::Value(decimal::Decimal(3)) } } << true
            << qint64(1);
        QTest::newRow("a value that reads as SQL stays a value")
            << QList<FieldCondition> { { "prijmeni", db::Value(QStringLiteral("x' or 1=1 --")) } }
            << true << qint64(0);
        // The cursor's filter admits numbers above 1, which leaves Dvořák and one Novák, number 3.
        QTest::newRow("within the table's filter")
            << QList<FieldCondition> { novak } << false << qint64(1);
    }
    void rows_are_counted_by_field_values()
    {
        QFETCH(QList<FieldCondition>, filter);
        QFETCH(bool, ignore_table_filter);
        QFETCH(qint64, count);
        // The filter is set for every row, so the rows passing true also prove that it can be
        // ignored.
        kmen.set_filter(QStringLiteral("cprac > ?"), { db::Value(decimal::Decimal(1)) });
        testing::ScriptedMessagePort port;
        QCOMPARE(common::COUNTRECORDS(*session, "kmen", filter, port, ignore_table_filter), count);
        QCOMPARE(port.events().size(), size_t(0));
    }

    void a_table_not_open_or_a_field_it_lacks_is_told_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("told");
        // The catalog knows pvl, but no cursor has it open; being declared is not enough for
        // counting.
        QTest::newRow("table not open") << "pvl"
                                        << ""
                                        << "Tabulka pvl není otevřena!";
        QTest::newRow("a field the table lacks") << "kmen"
                                                 << "prijmeni = '' or 1"
                                                 << "Tabulka kmen nemá pole prijmeni = '' or 1!";
    }
    void a_table_not_open_or_a_field_it_lacks_is_told()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, told);
        testing::ScriptedMessagePort port;
        // The message box takes this answer. Without it, the box would count as unexpected and
        // fail the test.
        port.answer(MessageAnswer::ok);
        QList<FieldCondition> filter;
        // An empty field name stands for no condition at all, so that row can only fail on the
        // table.
        if (!field.isEmpty())
            filter << FieldCondition { field, db::Value(QString()) };
        // The result after a message is 0, which alone cannot be told from a table with no
        // matching rows.
        QCOMPARE(common::COUNTRECORDS(*session, table, filter, port), qint64(0));
        QCOMPARE(port.unexpected(), QStringList());
        QCOMPARE(port.boxes().at(0).text, told);
        QCOMPARE(port.boxes().at(0).title, QStringLiteral("Hlášení programu - CountRecords"));
    }

    void the_current_row_is_emptied_in_the_buffer()
    {
        kmen.first();
        QVERIFY(common::CLEARRECORD(kmen));
        QVERIFY(kmen.changed());
        QCOMPARE(kmen.value(u"prijmeni").text(), QString());
        QCOMPARE(kmen.value(u"cprac"), db::Value(decimal::Decimal(0)));
        QCOMPARE(kmen.value(u"clen").logical(), false);
        // The emptied values exist only in the buffer until store(); reverting drops them and
        // leaves the row in the file as it was.
        kmen.revert();
        db::Cursor closed;
        QVERIFY(!common::CLEARRECORD(closed));
    }

    void listed_tables_are_closed_and_transactions_rolled_back()
    {
        db::Cursor pvl = session->open(QStringLiteral("pvl"));
        // Names in the list are trimmed and matched without regard to case. The empty entry and
        // the name of a table that is not open do no harm to the result.
        QVERIFY(common::ZAVRITABULKY(*session, QStringLiteral(" PVL , ,neni")));
        QVERIFY(!session->cursors().contains(pvl));
        QVERIFY(session->cursors().contains(kmen));
        // Two nested levels are opened, so a single rollback of the inner one would not be enough:
        // the level must come down to 0.
        session->begin();
        session->begin();
        session->exec(QStringLiteral("update kmen set prijmeni = 'X'"));
        common::EXITTRANS(*session);
        QCOMPARE(session->transaction_level(), 0);
        // The level alone does not show whether the update was kept or undone; this count does.
        QCOMPARE(session->scalar(QStringLiteral("select count(*) from kmen where prijmeni = 'X'"))
                     .integer(),
            qint64(0));
    }
};

QTEST_GUILESS_MAIN(TstTableProcedures)
#include "tst_table_procedures.moc"
