// Tables, orders, seeks, deleted rows, texts, numbers, schema upgrade, re-indexing, queries and
// result sets of the database layer.
#include "db_fixture.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"
#include "platform/db/model/table_models.h"
#include "platform/decimal/decimal.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>
#include <sqlite3.h>

using namespace kiv::db;
using kiv::decimal::Decimal;

namespace {

// Appends one row and stores it at once, with the three fields given and the rest left to the
// table. The QVERIFY2 inside returns only from this helper, so a refused store marks the test as
// failed, with the store's own message, while the calling test runs on to its next line.
void add_person(Cursor& c, int cprac, const QString& jmeno, const QString& prijmeni)
{
    c.append();
    c.replace(u"cprac", cprac);
    c.replace(u"jmeno", jmeno);
    c.replace(u"prijmeni", prijmeni);
    const StoreResult r = c.store();
    QVERIFY2(r.ok(), qPrintable(r.message));
}

// Walks the cursor in its current order, under its current filter, and leaves it past the last
// row. Tests rely on that end position when they check eof() right after. A cursor with no visible
// rows gives an empty list, since first() then returns false.
QStringList surnames_forward(Cursor& c)
{
    QStringList out;
    for (bool ok = c.first(); ok; ok = c.next())
        out << c.text(u"prijmeni");
    return out;
}

// Runs a count straight on the SQLite handle, past the layer, so rows marked deleted are counted
// too. The underscore tables such as _kmen are the storage behind the names the layer shows.
std::int64_t raw_count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // The result stays -1 when the statement gives no row. If the prepare failed, st is still
    // null: sqlite3_step then reports misuse and sqlite3_finalize does nothing, so a bad SQL text
    // shows up as -1 and not as a plausible count.
    std::int64_t n = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

// Each private slot is one test, and a slot with the suffix _data fills the table of cases for the
// slot of the same name. Tests share only the catalog; the database files are new for each of
// them.
class TestDbTables : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // Sessions get the address of this catalog through their options. As a member it outlives
    // every session the tests open as a local variable.
    Catalog catalog_ = fixture::make_catalog();

    // Valid only once init() has made the directory; before that tmp_ is null.
    QString dir() const { return tmp_->path(); }
    // Each call opens a further session on the same directory. Tests that need a second user of
    // the files call it twice and keep both sessions open.
    Session session()
    {
        return Session(fixture::location_in(dir()), fixture::quick_options(&catalog_));
    }

private slots:
    // Qt Test runs this before every test function and again before every data row. Assigning the
    // new directory destroys the previous QTemporaryDir, which removes its files, so no case sees
    // rows left by an earlier one.
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
    }

    // Checks the Czech collation of a tag: Č, Ř, Š and Ž are letters of their own after C, R, S
    // and Z, and "Ch" is one letter after H. So Chalupa comes after Hrubý, where an order by code
    // points would put it before Cibulka.
    void czech_order_of_a_name_tag()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        const QStringList stored { "Žák", "Chalupa", "Čech", "Adam", "Hrubý", "Cibulka", "Šafránek",
            "Sova", "Zeman", "Dvořák", "Řezník", "Ryba" };
        // The numbers only keep cprac unique. The names are stored unsorted, so the expected order
        // can come only from the tag.
        int n = 1;
        for (const QString& name : stored)
            add_person(c, n++, QString(), name);
        c.set_order("prijmeni");
        const QStringList expected { "Adam", "Cibulka", "Čech", "Dvořák", "Hrubý", "Chalupa",
            "Ryba", "Řezník", "Sova", "Šafránek", "Zeman", "Žák" };
        QCOMPARE(surnames_forward(c), expected);
        // Walking from last() with prev() and prepending each name turns the list round again, so
        // the same expected list serves for both directions.
        QStringList backward;
        for (bool ok = c.last(); ok; ok = c.prev())
            backward.prepend(c.text(u"prijmeni"));
        QCOMPARE(backward, expected);
        QVERIFY(c.bof());
        // Without an order the rows come in the order they were appended.
        c.set_order({});
        // Also proves that dropping the order brings back the stored sequence and does not keep
        // the sorted one.
        QCOMPARE(surnames_forward(c), stored);
        QVERIFY(c.eof());
    }

    // Every case runs over the same six surnames, which in Czech order are Dvořák, Chalupa, Novák,
    // Nováková, Novotný, Svoboda. The cursor stands on Dvořák before the seek, so "stay" cases
    // must end there and "near" cases on the next surname in that order.
    void seeks_data()
    {
        QTest::addColumn<QString>("kind"); // exact, prefix
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stay");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("lands_on"); // surname, "" = end of table

        QTest::newRow("exact match") << "exact"
                                     << "Novák" << false << true << "Novák";
        // Trailing blanks in the key do not count, which matches how texts are stored, without
        // them.
        QTest::newRow("exact ignores trailing blanks") << "exact"
                                                       << "Novák   " << false << true << "Novák";
        // Nováko is the beginning of Nováková, yet an exact seek must report a miss. The cursor
        // still lands on Nováková, because that is the first key after the one sought.
        QTest::newRow("exact never matches a longer key")
            << "exact"
            << "Nováko" << false << false << "Nováková";
        QTest::newRow("exact miss near: next in order") << "exact"
                                                        << "Nov" << false << false << "Novák";
        // Ženíšek sorts after Svoboda, the last row, so there is no next key and the cursor goes
        // to the end of the table.
        QTest::newRow("exact miss after the last row") << "exact"
                                                       << "Ženíšek" << false << false << "";
        QTest::newRow("exact miss stays on remembered row") << "exact"
                                                            << "Nov" << true << false << "Dvořák";
        // Novák, Nováková and Novotný all begin with Nov; the first of them in the order is the
        // match.
        QTest::newRow("begins with") << "prefix"
                                     << "Nov" << false << true << "Novák";
        QTest::newRow("begins with, longer") << "prefix"
                                             << "Novo" << false << true << "Novotný";
        // A prefix is matched regardless of case: "sv" finds Svoboda.
        QTest::newRow("begins with, other case") << "prefix"
                                                 << "sv" << false << true << "Svoboda";
        // Ch has to be treated as one letter here too. The match is Chalupa, which the order
        // places after Dvořák.
        QTest::newRow("begins with, Czech letter ch") << "prefix"
                                                      << "Ch" << false << true << "Chalupa";
        // No surname begins with Nx. The key falls after Novotný and before Svoboda, so a near
        // miss lands on Svoboda.
        QTest::newRow("begins with miss near") << "prefix"
                                               << "Nx" << false << false << "Svoboda";
        QTest::newRow("begins with miss returns to remembered row")
            << "prefix"
            << "Nx" << true << false << "Dvořák";
        // The key lies beyond the last row, and with "stay" the cursor must still come back to
        // Dvořák instead of remaining at the end.
        QTest::newRow("begins with miss at the end") << "prefix"
                                                     << "Zz" << true << false << "Dvořák";
    }

    // Runs one case of seeks_data(): stores the surnames in a mixed order, puts the cursor on a
    // known row, seeks, and then checks the result, the found() flag and the row reached.
    void seeks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(bool, stay);
        QFETCH(bool, found);
        QFETCH(QString, lands_on);
        Session s = session();
        Cursor c = s.open("kmen");
        int n = 1;
        for (const char* name : { "Svoboda", "Nováková", "Chalupa", "Novák", "Dvořák", "Novotný" })
            add_person(c, n++, QString(), QString::fromUtf8(name));
        c.set_order("prijmeni");
        // This seek sets the remembered row. Without it a case with "stay" would have no known
        // place to return to.
        QVERIFY(c.seek(Value("Dvořák")));
        const OnMiss miss = stay ? OnMiss::stay : OnMiss::near;
        const bool got = kind == "exact" ? c.seek(Value(key), miss) : c.seek_prefix(key, miss);
        QCOMPARE(got, found);
        // found() must tell the same as the return value of the last seek, so code may ask either
        // of them.
        QCOMPARE(c.found(), found);
        // An empty lands_on stands for the end of the table. It has to be checked through eof(),
        // since the empty text read there would not tell an end from a row with a blank surname.
        if (lands_on.isEmpty())
            QVERIFY(c.eof());
        else
            QCOMPARE(c.text(u"prijmeni"), lands_on);
    }

    // Covers numeric keys, a key of several fields and a cursor without an order. The rows are
    // stored as 20, 10, 30, so a hit cannot come from their stored order.
    void seek_on_number_and_composite_tags()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        add_person(c, 20, "Petr", "Novák");
        add_person(c, 10, "Jan", "Svoboda");
        add_person(c, 10 + 20, "Karel", "Dvořák");
        c.set_order("cprac");
        QVERIFY(c.seek(Value(10)));
        QCOMPARE(c.text(u"prijmeni"), QString("Svoboda"));
        // An int and a Decimal are both accepted as the key of a numeric tag and find rows by
        // their numeric value.
        QVERIFY(c.seek(Value(Decimal(20))));
        QCOMPARE(c.text(u"prijmeni"), QString("Novák"));
        // No OnMiss is passed, and the miss on 25 moves to 30, so "near" is what a plain seek
        // does.
        QVERIFY(!c.seek(Value(25)));
        QCOMPARE(c.integer(u"cprac"), 30); // near: the next number
        QVERIFY(c.seek_prefix("20")); // the find reads typed digits as the number
        QCOMPARE(c.text(u"jmeno"), QString("Petr"));
        c.set_order("cpr_jm");
        // The values of a composite key are given in the order of the tag's fields, cprac first
        // and then the name.
        QVERIFY(c.seek({ Value(30), Value("Karel") }));
        QVERIFY(c.seek({ Value(10) })); // leading field only
        QCOMPARE(c.text(u"jmeno"), QString("Jan"));
        // Row 10 exists with the name Jan, but Jana differs, so agreement in the leading field
        // alone is not enough once a second value is given.
        QVERIFY(!c.seek({ Value(10), Value("Jana") }));
        c.set_order({});
        // A seek needs an order to search in; without one it throws and does not fall back to
        // reading the rows through.
        QVERIFY_THROWS_EXCEPTION(DbError, c.seek(Value(10)));
    }

    // Deletes one row through the cursor and one through SQL, then asks each way of reading in
    // turn: cursor, seek, go_to, row list, scalar, query, grid model and related cursor. Of four
    // rows, 1 and 3 stay visible.
    void deleted_rows_are_hidden_everywhere()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        add_person(c, 1, "Jan", "Adam");
        add_person(c, 2, "Eva", "Bílá");
        add_person(c, 3, "Ota", "Cvrček");
        add_person(c, 4, "Iva", "Dušková");
        c.set_order("cprac");
        QVERIFY(c.seek(Value(2)));
        // Kept before the deletion, so that going to the row by its number can be tried
        // afterwards.
        const std::int64_t deleted_recno = c.recno();
        c.mark_deleted();
        // mark_deleted() is followed by store(), the same path by which a changed field reaches
        // the table.
        QVERIFY(c.store().ok());
        QCOMPARE(s.exec("delete from kmen where cprac = ?", { Decimal(4) }), 1);
        // The SQL delete did not go through this cursor, so it is told to read again before its
        // rows are counted.
        c.refresh();

        QCOMPARE(c.count(), 2);
        QCOMPARE(surnames_forward(c), QStringList({ "Adam", "Cvrček" }));
        QVERIFY(!c.seek(Value(2)));
        QVERIFY(!c.go_to(deleted_recno));
        QCOMPARE(c.rows().size(), 2);
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 2);
        // The condition covers 2, 3 and 4, of which only 3 is live, hence one row.
        QCOMPARE(s.query("select prijmeni from kmen where cprac >= num(2)").row_count(), 1);
        CursorModel model(c);
        QCOMPARE(model.rowCount(), 2);
        Cursor child = s.open("kmen");
        // The child is a second cursor on the same table, tied by cprac. With the parent on row 1
        // it shows exactly the one live row of that number.
        c.relate(child, "cprac", "cprac");
        QVERIFY(c.first());
        QCOMPARE(child.count(), 1);
        // Nothing is removed: the rows stay in the storage, marked.
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen where _deleted = 1"), 2);

        // A unique tag ignores deleted rows, but refuses a repeat among live ones.
        add_person(c, 2, "Nová", "Bílá");
        // Number 1 is still held by Adam, who is live, so this store must fail, while the reuse of
        // the deleted number 2 above went through.
        c.append();
        c.replace(u"cprac", 1);
        c.replace(u"prijmeni", u"Druhý");
        const StoreResult dup = c.store();
        // A refused store is reported in the result and not thrown, with the cause, a number and
        // the field the tag is built on, so a form can point to the field.
        QCOMPARE(dup.cause, StoreCause::unique);
        QCOMPARE(dup.error_number(), 1884);
        QCOMPARE(dup.field, QString("cprac"));
    }

    // Compares the model, which reads rows as they are asked for, with rows(), which gives the
    // whole list at once. Both must include values still in the cursor's buffer. The second half
    // checks which events make the model report a change.
    void a_cursor_model_shows_the_rows_it_is_asked_for_as_rows_gives_them()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        // Surnames run against the numbers: row 1 gets P150 and row 150 gets P1. The order by
        // surname is therefore not the stored order, and a model that mixed up position and record
        // number would be caught.
        for (int i = 1; i <= 150; ++i) // more than one block of rows read at a time
            add_person(c, i, QStringLiteral("J%1").arg(i), QStringLiteral("P%1").arg(151 - i));
        c.set_order("prijmeni");
        // In this order the first row is P1, number 150. The buffered name below therefore has to
        // appear at position 0 of the model.
        QVERIFY(c.first());
        c.replace(u"jmeno", u"Změněný"); // buffered, not stored
        // The appended row is buffered too. It counts as row 151 and stands at position 150, after
        // the stored rows.
        c.append();
        c.replace(u"prijmeni", u"Nový");
        CursorModel model(c, { { "prijmeni", {} }, { "jmeno", {} }, { "cprac", {} } });
        const QList<Row> rows = c.rows();
        QCOMPARE(model.rowCount(), rows.size());
        QCOMPARE(model.rowCount(), 151);
        // The positions jump back and forth on purpose, so the model must fetch distant parts of
        // the list and not merely continue from the last one.
        for (int r : { 140, 0, 70, 150 }) {
            QCOMPARE(model.recno_at(r), rows[r].recno());
            QCOMPARE(model.row_of(rows[r].recno()), r);
            QCOMPARE(model.data(model.index(r, 0)).toString(), rows[r].value(u"prijmeni").text());
            QCOMPARE(model.data(model.index(r, 1)).toString(), rows[r].value(u"jmeno").text());
            // For Qt::UserRole the model gives the record number, whichever column is asked.
            QCOMPARE(model.data(model.index(r, 2), Qt::UserRole).toLongLong(), rows[r].recno());
        }
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Změněný"));
        QCOMPARE(model.data(model.index(150, 0)).toString(), QStringLiteral("Nový"));
        // A record number that is not in the list gives -1 and no nearby row.
        QCOMPARE(model.row_of(999), -1);

        // Nothing changed: the timer's refresh reads nothing; any change is seen.
        QVERIFY(!model.refresh_if_changed());
        s.exec("insert into pvl (cprac) values (num(1))"); // another table of the same file
        QVERIFY(!model.changed());
        // A second session commits a change to a listed row. The model belongs to the first
        // session and must still notice it.
        Session other = session();
        other.exec("update kmen set jmeno = 'Jiný' where cprac = num(75)");
        QVERIFY(model.changed());
        QVERIFY(model.refresh_if_changed());
        // A refresh takes over the new state, so asking again right after it must say that nothing
        // changed.
        QVERIFY(!model.changed());
        // Throws away both buffered edits, the changed name and the appended row. The count goes
        // back from 151 to 150.
        c.revert_all();
        QVERIFY(model.refresh_if_changed());
        QCOMPARE(model.rowCount(), 150);
        // row_of() takes a record number. Here 75 is also the cprac, because the rows were
        // appended in number order into an empty table.
        QCOMPARE(model.data(model.index(model.row_of(75), 1)).toString(), QStringLiteral("Jiný"));
        s.exec("delete from kmen where cprac = num(1)");
        QVERIFY(model.changed());
        c.set_filter("cprac <= num(10)");
        QVERIFY(model.refresh_if_changed());
        // The filter allows 1 to 10 and number 1 has just been deleted, so nine rows remain.
        QCOMPARE(model.rowCount(), 9);
    }

    // After a write of this session the grid reads again only the rows written, as long as
    // the list of rows stays as it was; a change of the list, or any commit of another
    // session, reads the list again.
    void a_cursor_model_reads_again_only_the_rows_this_session_wrote_data()
    {
        // The cases are built for the test below: cprac i has the surname P(100-i), the order is
        // by surname, and the filter keeps 1 to 60. So 40 is a listed row (P60) and 70 is stored
        // but not listed.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("by_other_session");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<int>("changed_cprac"); // the listed row read again, or 0
        QTest::newRow("a listed row's shown field") << "update kmen set jmeno = 'X' where cprac = num(40)" << false << false << 40;
        // The field is not among the grid's columns, but the row was written, so it is still read
        // again and announced.
        QTest::newRow("a field the grid does not show") << "update kmen set sazba = num(5) where cprac = num(40)" << false << false << 40;
        // Number 70 does not pass the filter before or after the write, so neither a reset nor a
        // change of a row may be signalled.
        QTest::newRow("a row outside the filter stays outside") << "update kmen set jmeno = 'X' where cprac = num(70)" << false << false << 0;
        // The surname is the order key: A sorts before every P, the row would move to the top, and
        // the list has to be read again.
        QTest::newRow("the order key moves the row") << "update kmen set prijmeni = 'A' where cprac = num(40)" << false << true << 0;
        // Number 70 becomes 0 and so passes the filter, which makes the list one row longer.
        QTest::newRow("a row enters the filter") << "update kmen set cprac = num(0) where cprac = num(70)" << false << true << 0;
        QTest::newRow("a new row") << "insert into kmen (cprac, prijmeni) values (num(0), 'P0')" << false << true << 0;
        QTest::newRow("a deleted row") << "delete from kmen where cprac = num(40)" << false << true << 0;
        // The same SQL as in the first case. Only the session that runs it differs, and that alone
        // turns a row update into a reset.
        QTest::newRow("another session's change") << "update kmen set jmeno = 'X' where cprac = num(40)" << true << true << 0;
    }

    // Measures the cost of a refresh as well as its result: it counts the rows SQLite returns
    // while the model refreshes and compares that with the signals the model sends. At the end the
    // model must equal a fresh list from the cursor.
    void a_cursor_model_reads_again_only_the_rows_this_session_wrote()
    {
        QFETCH(QString, sql);
        QFETCH(bool, by_other_session);
        QFETCH(bool, reset);
        QFETCH(int, changed_cprac);
        Session s = session();
        Session other = session(); // opened first: its opening is a commit to the file too
        Cursor c = s.open("kmen");
        s.begin(); // one commit for the rows
        for (int i = 1; i <= 80; ++i)
            add_person(c, i, QStringLiteral("J%1").arg(i), QStringLiteral("P%1").arg(100 - i));
        s.commit();
        c.set_order("prijmeni");
        c.set_filter("cprac <= num(60)");
        CursorModel model(c, { { "prijmeni", {} }, { "jmeno", {} } });
        // With every row already held by the model, a row that is wrongly not read again would
        // show its old value in the comparison at the end.
        for (int r = 0; r < model.rowCount(); ++r)
            model.data(model.index(r, 1)); // every row read once, as a grid scrolled through
        // The spies are connected only after the model is filled, so they count the signals of the
        // refresh alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        (by_other_session ? other : s).exec(sql);
        QVERIFY(model.changed());
        // Rows SQLite produced for this session in the refresh: the list read again is 59-61.
        int rows_read = 0;
        // SQLite calls the callback once for each row a statement returns. The lambda captures
        // nothing, because SQLite takes a plain function pointer; the counter travels through the
        // context argument. The trace is set after changed() has been asked, so that check's own
        // reads are not counted.
        sqlite3_trace_v2(s.handle(), SQLITE_TRACE_ROW,
            [](unsigned, void* count, void*, void*) {
                ++*static_cast<int*>(count);
                return 0;
            },
            &rows_read);
        model.refresh();
        // Tracing ends here, before c.rows() below reads the list and would add its rows to the
        // count.
        sqlite3_trace_v2(s.handle(), 0, nullptr, nullptr);
        // A full read gives 59 rows after the deletion, 60 after a move or another session's
        // change, and 61 after a row is added. Reading one row in place may take at most four.
        QVERIFY2(reset ? rows_read >= 59 : rows_read <= 4, qPrintable(QString::number(rows_read)));
        QVERIFY(!model.changed());
        QCOMPARE(resets.size(), reset ? 1 : 0);
        // An update in place must send one dataChanged for the one row, and none if the written
        // row is not listed.
        QCOMPARE(changes.size(), changed_cprac ? 1 : 0);
        const QList<Row> rows = c.rows();
        QCOMPARE(model.rowCount(), rows.size());
        if (changed_cprac) {
            // The first argument of dataChanged is the top left index and the second the bottom
            // right. Both must name the same row, so the signal covers that row only.
            const int row = changes.first().at(0).toModelIndex().row();
            QCOMPARE(model.recno_at(row), rows[row].recno());
            QCOMPARE(rows[row].value(u"cprac").number().whole(), changed_cprac);
            QCOMPARE(changes.first().at(1).toModelIndex().row(), row);
        }
        // Every row is compared, not just the written one, so a stale value or a shifted position
        // elsewhere would be caught.
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(model.recno_at(r), rows[r].recno());
            QCOMPARE(model.data(model.index(r, 1)).toString(), rows[r].value(u"jmeno").text());
        }
    }

    // A form saving its row through the cursor: the grid reads that row again, not the list.
    void a_cursor_model_reads_again_only_the_row_its_cursor_stored()
    {
        // Here the write goes through the cursor the model is built on, while the test above
        // writes with SQL. There are 80 rows and no filter.
        Session s = session();
        Cursor c = s.open("kmen");
        s.begin(); // one commit for the rows
        for (int i = 1; i <= 80; ++i)
            add_person(c, i, QStringLiteral("J%1").arg(i), QStringLiteral("P%1").arg(100 - i));
        s.commit();
        c.set_order("prijmeni");
        CursorModel model(c, { { "prijmeni", {} }, { "jmeno", {} } });
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // The rows were appended in number order into an empty table, so record 30 is also number
        // 30; the next line confirms it.
        QVERIFY(c.go_to(30));
        QCOMPARE(c.number(u"cprac").whole(), 30);
        // Taken before the edit and used to the end: the first name is not the order key, so
        // neither the edit nor its store may move the row.
        const int row = model.row_of(c.recno());
        c.replace(u"jmeno", u"Uložený");
        model.refresh(); // the buffered value: the list is read again
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.data(model.index(row, 1)).toString(), QStringLiteral("Uložený"));
        QVERIFY(c.store().ok());
        // Storing is a change of its own, even though the grid already shows the same text from
        // the buffer.
        QVERIFY(model.changed());
        model.refresh();
        // Still the one reset from the buffered edit; the store itself adds only a single
        // dataChanged.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), row);
        QCOMPARE(model.data(model.index(row, 1)).toString(), QStringLiteral("Uložený"));

        // An appended row stored changes the list.
        c.append();
        c.replace(u"cprac", 81);
        // A sorts before every P, so the new row must come out at position 0, which the last line
        // of the test reads.
        c.replace(u"prijmeni", u"A");
        QVERIFY(c.store().ok());
        model.refresh();
        QCOMPARE(resets.size(), 2);
        QCOMPARE(model.rowCount(), 81);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("A"));
    }

    // Cases for a text field 15 characters wide. The expected text is what must be read back,
    // whichever way it was written.
    void texts_cut_to_width_without_trailing_blanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << "Jan"
                               << "Jan";
        QTest::newRow("trailing blanks dropped") << "Jan   "
                                                 << "Jan";
        QTest::newRow("leading blanks kept") << "  Jan"
                                             << "  Jan";
        // The first name takes 10 characters and the blank is the 11th, so four letters of Josef
        // fit. The width counts characters, not bytes: á takes two bytes in UTF-8.
        QTest::newRow("cut to 15 characters") << "Maximilián Josef II"
                                              << "Maximilián Jose";
        // The cut comes before the trimming. The first 15 characters are "Jan Nepomuk" and four
        // blanks, and those blanks must go as well. Trimming first would find nothing to trim and
        // leave them in the field.
        QTest::newRow("cut, then trailing blanks dropped") << "Jan Nepomuk     Xaver"
                                                           << "Jan Nepomuk";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Sends the same typed text through three ways of writing, cursor, SQL and RowWriter, and
    // expects the same stored text from each.
    void texts_cut_to_width_without_trailing_blanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Session s = session();
        Cursor c = s.open("kmen");
        c.append();
        c.replace(u"cprac", 1);
        c.replace(u"jmeno", typed);
        c.replace(u"prijmeni", u"Novák");
        // The cut is already visible in the cursor's buffer, before the store, so a form shows
        // what will be saved.
        QCOMPARE(c.text(u"jmeno"), stored);
        QVERIFY(c.store().ok());
        QCOMPARE(s.scalar("select jmeno from kmen").text(), stored);
        // Plain SQL writes go through the same cut.
        s.exec("insert into kmen (cprac, jmeno, prijmeni) values (num(2), ?, 'Novák')", { typed });
        QCOMPARE(s.scalar("select jmeno from kmen where cprac = num(2)").text(), stored);
        // And a job's row writer.
        RowWriter w(s, "kmen", { "cprac", "jmeno", "prijmeni" });
        const std::int64_t r = w.insert({ Decimal(3), typed, Value() });
        QCOMPARE(s.scalar("select jmeno from kmen where _recno = ?", { r }).text(), stored);
        // The Value() given for the surname is a null, and the field reads back as an empty text.
        QCOMPARE(s.scalar("select prijmeni from kmen where _recno = ?", { r }).text(), QString());
        // Removes the row writer's row again, so the count below expects two rows, one from the
        // cursor and one from the SQL insert.
        s.exec("delete from kmen where cprac = num(3)");
        // Compared apart from trailing blanks, in queries and in seeks.
        QCOMPARE(
            s.scalar("select count(*) from kmen where jmeno = ?", { stored + "    " }).integer(),
            2);
        c.set_order("jmeno");
        QVERIFY(c.seek(Value(stored + "  ")));
        if (!stored.isEmpty())
            QVERIFY(!c.seek(Value(stored + "x")));
    }

    // Each case gives a typed number and the number expected back from a field with two decimals.
    void decimals_round_trip_exactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("one haler") << "0.01"
                                   << "0.01";
        QTest::newRow("negative haler") << "-0.01"
                                        << "-0.01";
        // This value and the negative one below are both twelve characters long with their sign
        // and point; the sign takes the place of one digit.
        QTest::newRow("large") << "999999999.99"
                               << "999999999.99";
        QTest::newRow("large negative") << "-99999999.99"
                                        << "-99999999.99";
        // Rounding has to be decimal. As a binary double 1.005 is slightly less than written and
        // would round to 1.00.
        QTest::newRow("rounded half away up") << "1.005"
                                              << "1.01";
        // Halves go away from zero, so the negative value becomes -1.01 and not -1.00.
        QTest::newRow("rounded half away down") << "-1.005"
                                                << "-1.01";
        QTest::newRow("third decimal below half") << "2.344"
                                                  << "2.34";
    }

    // Follows a number from the cursor's buffer into the file and back through a second cursor, a
    // query result and a query parameter.
    void decimals_round_trip_exactly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Session s = session();
        Cursor c = s.open("pvl");
        c.append();
        c.replace(u"hruba", *Decimal::parse(typed));
        QVERIFY(c.store().ok());
        // A new cursor reads the stored row, so the buffer of the writing cursor cannot hide a
        // loss in storage.
        Cursor again = s.open("pvl");
        QCOMPARE(again.value(u"hruba").number(), *Decimal::parse(stored));
        QCOMPARE(again.number(u"hruba").to_canonical(), stored);
        const ResultSet rs = s.query("select hruba from pvl");
        // A plain field in a query keeps the type and the decimals of its declaration.
        QCOMPARE(rs.column(0).type, FieldType::number);
        QCOMPARE(rs.column(0).decimals, 2);
        QCOMPARE(rs.value(0, 0).number(), *Decimal::parse(stored));
        // The stored number must also be equal to a parameter of the same value inside SQL, not
        // only after it is read back.
        QCOMPARE(s.scalar("select count(*) from pvl where hruba = ?", { *Decimal::parse(stored) })
                     .integer(),
            1);
    }

    // The refusal comes from replace() itself, before any store, so a bad value does not get into
    // the buffer.
    void number_too_wide_for_its_field_is_refused()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        c.append();
        QVERIFY_THROWS_EXCEPTION(DbError, c.replace(u"sazba", *Decimal::parse(u"10000000.00")));
        QVERIFY_THROWS_EXCEPTION(DbError, c.replace(u"sazba", "12")); // text into a number
        QVERIFY_THROWS_EXCEPTION(DbError, c.replace(u"jmeno", 12)); // number into a text
        // One hundredth below the refused value and still accepted. It also shows that the cursor
        // works on after the three exceptions.
        c.replace(u"sazba", *Decimal::parse(u"9999999.99"));
        QCOMPARE(c.number(u"sazba"), *Decimal::parse("9999999.99"));
    }

    // Sums two groups whose rows are stored interleaved and takes one plain field from the last
    // live row of each group.
    void sums_of_grouped_rows_are_exact_and_take_the_last_row()
    {
        Session s = session();
        Cursor p = s.open("pvl");
        struct In
        {
            int cprac;
            const char* hruba;
            const char* str;
        };
        // Number 1 gets 0.10, 0.20, 0.30 and 5.00; number 2 gets 100.05 and 0.95. Added up as
        // binary doubles, 0.1 + 0.2 + 0.3 would not give exactly 0.6.
        for (const In& in : { In { 1, "0.10", "A" }, In { 1, "0.20", "B" }, In { 2, "100.05", "X" },
                 In { 1, "0.30", "C" }, In { 2, "0.95", "Y" }, In { 1, "5.00", "D" } }) {
            p.append();
            p.replace(u"cprac", in.cprac);
            p.replace(u"hruba", *Decimal::parse(in.hruba));
            p.replace(u"str", in.str);
            QVERIFY(p.store().ok());
        }
        s.exec("delete from pvl where str = 'D'"); // the deleted last row does not count
        GroupedQuery g;
        g.table = "pvl";
        g.group_by = { "cprac" };
        // Each aggregate is a pair of an expression and the name its column gets in the result.
        g.aggregates = { { "sum(hruba)", "hruba" }, { "count(*)", "pocet" } };
        // str is not grouped or aggregated: the result takes its value from the last row of the
        // group.
        g.last_row = { "str" };
        g.order_by = "cprac";
        // A computed column has no declared field behind it. The hint gives the sum its type and
        // its two decimals.
        g.hints = { Field { "hruba", FieldType::number, 12, 2 } };
        const ResultSet rs = s.query(g, "c_tisk");
        QCOMPARE(rs.name(), QString("c_tisk"));
        QCOMPARE(rs.row_count(), 2);
        // Without the deleted row D, group 1 is 0.10 + 0.20 + 0.30 = 0.60 over three rows, and its
        // last row is C. Group 2 gives 100.05 + 0.95 = 101.00, with Y as its last row.
        QCOMPARE(rs.value(0, "hruba").number(), *Decimal::parse("0.6"));
        QCOMPARE(rs.value(0, "pocet").integer(), 3);
        QCOMPARE(rs.value(0, "str").text(), QString("C"));
        QCOMPARE(rs.value(1, "hruba").number(), *Decimal::parse("101"));
        QCOMPARE(rs.value(1, "str").text(), QString("Y"));
        QCOMPARE(rs.column(rs.column_index(u"str")).type, FieldType::text);
    }

    // A field both joined tables have comes twice, "_a" for the first table's copy and "_b"
    // for the second's, each typed from its own field; the others keep their names.
    void join_of_all_fields_names_shared_fields_a_and_b()
    {
        // Number 7 has one row in each table, so the join gives a single row in which both copies
        // of cprac can be checked.
        Session s = session();
        Cursor k = s.open("kmen");
        add_person(k, 7, "Jan", "Novák");
        s.exec("insert into pvl (cprac, vo, hruba, str) values (?, ?, ?, ?)",
            { Decimal(7), "052007", *Decimal::parse("1250.50"), "S1" });
        const ResultSet rs = s.query(QStringLiteral("select %1 from pvl p join kmen k on "
                                                    "k.cprac = p.cprac")
                                         .arg(join_all_fields(s.catalog(), "pvl", "p", "kmen", "k")));
        QCOMPARE(rs.row_count(), 1);
        // The shared field must not also appear under its bare name, where a reader could not tell
        // which table it came from.
        QCOMPARE(rs.column_index(u"cprac"), -1);
        QCOMPARE(rs.value(0, "cprac_a").integer(), 7);
        QCOMPARE(rs.value(0, "cprac_b").integer(), 7);
        QCOMPARE(rs.column(rs.column_index(u"cprac_a")).type, FieldType::number);
        QCOMPARE(rs.value(0, "hruba").number(), *Decimal::parse("1250.5"));
        QCOMPARE(rs.column(rs.column_index(u"hruba")).decimals, 2);
        QCOMPARE(rs.value(0, "prijmeni").text(), QString("Novák"));
        // The field counts of the two tables are simply added; cprac is counted in both, because
        // it comes twice.
        QCOMPARE(rs.column_count(), 4 + 8);
    }

    // Takes one result set through its life: query, added column, sort, walk with changes,
    // appended row, publishing as a table and a grid model over it.
    void result_sets_are_built_navigated_changed_and_published()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        add_person(c, 1, "Jan", "Žák");
        add_person(c, 2, "Eva", "Čermáková");
        add_person(c, 3, "Ota", "Cibulka");
        ResultSet rs = s.query("select cprac, prijmeni from kmen order by cprac", {}, {}, "ct");
        QCOMPARE(rs.column_count(), 2);
        // The width comes from the declared field, as the query selects it unchanged.
        QCOMPARE(rs.column(1).width, 20);
        rs.add_column(Field { "p100", FieldType::integer, 2, 0 });
        rs.sort({ SortKey { "prijmeni", Order::czech } });
        QStringList names;
        // Changing the current row inside the loop must not disturb the walk. The new column gets
        // 10, 20 and 30, in the sorted order of the rows.
        for (bool ok = rs.first(); ok; ok = rs.next()) {
            names << rs.value(u"prijmeni").text();
            rs.replace(u"p100", rs.value(u"cprac").integer() * 10);
        }
        QCOMPARE(names, QStringList({ "Cibulka", "Čermáková", "Žák" }));
        QVERIFY(rs.eof());
        QCOMPARE(rs.value(u"prijmeni").text(), QString()); // the empty value after the last
        // The values follow the order of the columns, the added one last.
        rs.append_row({ Decimal(9), "Přidaný", 90 });
        // After this the rows can be queried in SQL under the result set's own name, ct, which was
        // given with the query above.
        s.publish(rs);
        QVERIFY(s.has_table("ct"));
        const ResultSet sums = s.query("select sum(p100) as s, max(cprac) as m from ct");
        // 10 + 20 + 30 from the loop and 90 from the appended row.
        QCOMPARE(sums.value(0, 0).integer(), 150);
        QCOMPARE(sums.column(1).type, FieldType::integer); // a computed column without a hint
        QCOMPARE(
            s.query("select cprac from ct where prijmeni = ?", { "Přidaný" }).value(0, 0).number(),
            Decimal(9));
        // The model works on the result set by pointer, so rs has to live longer than the model.
        // Row 0 is Cibulka, number 3, since the sort by surname is kept.
        ResultSetModel model(&rs);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("3"));
    }

    // The rows are held in a compact form: every value comes back as it went in, whatever its
    // size, and through changes, sorting, removal and copies.
    void a_result_set_gives_back_exactly_what_it_was_given()
    {
        // One column of each kind, so every way of packing a value takes part.
        const QList<Field> fields {
            { "amount", FieldType::number, 21, 6 },
            { "whole", FieldType::integer, 20, 0 },
            { "day", FieldType::date, 8, 0 },
            { "flag", FieldType::logical, 1, 0 },
            { "name", FieldType::text, 40, 0 },
            { "note", FieldType::memo, 10, 0 },
            { "stamp", FieldType::date_time, 8, 0 },
        };
        // The two ends of the 64-bit range. Arithmetic on them while packing, such as taking a
        // difference or a negation, would overflow.
        const std::int64_t top = std::numeric_limits<std::int64_t>::max();
        const std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
        // The texts include an empty one, a repeated one, and a character outside the basic plane,
        // which takes two UTF-16 units in a QString.
        const QStringList names { "Žluťoučký kůň", "", "Novák", "😀 Ďábel", "Novák" };
        // Builds a row from its number alone. The same row can thus be made again at any time,
        // which later gives the expected content of the untouched copy.
        auto row_of = [&](int r) -> QList<Value> {
            // Small values first, the largest late, so the columns grow their codes mid-way.
            Decimal amount = Decimal(r % 3 == 0 ? 0 : r * 100);
            // The column has six decimals, so one unit is a millionth. Rows 700 and 701 then bring
            // the largest and smallest unit counts, after hundreds of small values are already
            // packed.
            if (r == 500)
                amount = Decimal::from_units(1); // a millionth
            else if (r == 700)
                amount = Decimal::from_units(top);
            else if (r == 701)
                amount = Decimal::from_units(bottom);
            else if (r == 702)
                amount = *Decimal::parse("-1234.56");
            // 37 and 1000 have no common divisor, so r * 37 modulo 1000 takes each value from 0 to
            // 999 once. Row 0 gives -500 and row 1 gives -463.
            std::int64_t whole = (r * 37) % 1000 - 500; // distinct: the key of the sort
            if (r == 998)
                whole = top;
            else if (r == 999)
                whole = bottom;
            // Every fourth row has an invalid QDate, an empty date, which must come back as a date
            // and not turn into a null.
            QDate day = r % 4 == 0 ? QDate() : QDate(2026, 1, 1).addDays(r);
            if (r == 600)
                day = QDate(1, 1, 1);
            else if (r == 601)
                day = QDate(9999, 12, 31);
            QList<Value> row { amount, whole, day, r % 5 == 0, names[r % names.size()],
                QString("poznámka %1").arg(r), QDateTime(QDate(2026, 3, 1), QTime(r % 24, 0)) };
            // The null moves one column further each time: row 3 loses column 0, row 10 column 1,
            // row 17 column 2, and after seven such rows it starts over.
            if (r % 7 == 3)
                row[(r / 7) % row.size()] = Value(); // nulls in every column
            return row;
        };
        ResultSet rs("compact", fields);
        QList<QList<Value>> expected;
        for (int r = 0; r < 1000; ++r) {
            rs.append_row(row_of(r));
            expected.append(row_of(r));
        }
        // Compares the kind as well as the text, so a null that came back as an empty text or a
        // zero would not pass.
        auto same = [](const Value& a, const Value& b) {
            return a.kind() == b.kind() && a.debug_text() == b.debug_text();
        };
        // Reads every value twice, as part of a whole row and on its own. The checks return only
        // from this lambda, so after a failure the test still goes on.
        auto check = [&](const ResultSet& set, const QList<QList<Value>>& rows) {
            QCOMPARE(set.row_count(), rows.size());
            for (int r = 0; r < rows.size(); ++r) {
                const QList<Value> values = set.row_values(r);
                QCOMPARE(values.size(), rows[r].size());
                for (int c = 0; c < rows[r].size(); ++c)
                    QVERIFY2(same(values[c], rows[r][c]) && same(set.value(r, c), rows[r][c]),
                        qPrintable(QString("row %1, column %2: %3, expected %4")
                                       .arg(r)
                                       .arg(c)
                                       .arg(values[c].debug_text(), rows[r][c].debug_text())));
            }
        };
        check(rs, expected);
        // Row 3 is the first one with a null, in column 0.
        QVERIFY(rs.value(3, "amount").is_null());
        // Row 1 holds the empty name. Whether a QString is null or merely empty must survive the
        // packing too.
        QCOMPARE(rs.value(1, "name").text().isNull(), expected[1][4].text().isNull());

        // A copy shares the rows until one side changes.
        const ResultSet frozen = rs;
        // Pairs of a column and a new value; the loop writes column c in row 10 + c. The long text
        // and the number near the top of the range do not fit the pattern of the values they
        // replace.
        const QList<std::pair<int, Value>> changes { { 0, Value(Decimal::from_units(top - 1)) },
            { 4, Value("Příliš žluťoučký kůň úpěl ďábelské ódy") },
            { 2, Value(QDate(2000, 2, 29)) }, { 3, Value(true) }, { 1, Value(std::int64_t(-7)) } };
        for (const auto& [c, v] : changes) {
            rs.set_value(10 + c, c, v);
            expected[10 + c][c] = v;
        }
        rs.set_value(11, 4, Value()); // a null where a text was
        expected[11][4] = Value();
        // The copy was made before the changes, so it must still equal the rows built afresh by
        // row_of().
        check(frozen, [&] {
            QList<QList<Value>> before;
            for (int r = 0; r < 1000; ++r)
                before.append(row_of(r));
            return before;
        }());
        check(rs, expected);

        // The expected list gets the same removal, so every later row number moves down by one on
        // both sides.
        rs.remove_row(5);
        expected.removeAt(5);
        rs.add_column(Field { "added", FieldType::number, 10, 2 });
        // A column added to existing rows holds the empty value of its type, for a number a zero
        // and not a null.
        for (auto& row : expected)
            row.append(Value(Decimal()));
        check(rs, expected);

        // The third member of the key makes the sort descending, as the comparison below shows by
        // looking for b less than a.
        rs.sort({ SortKey { "whole", Order::machine, true } });
        // The sort must be stable on both sides, since keys repeat: row 11 was set to -7 above,
        // and row 689 has it already (689 * 37 = 25493, so 493 - 500). Rows with a null key tie as
        // well.
        std::stable_sort(
            expected.begin(), expected.end(), [](const QList<Value>& a, const QList<Value>& b) {
                return b[1].integer() < a[1].integer();
            });
        check(rs, expected);
        QCOMPARE(rs.value(0, "whole").integer(), top);

        // Only the rows go. The columns stay, the added one included, so a row can be appended
        // right after.
        rs.clear_rows();
        QCOMPARE(rs.row_count(), 0);
        QVERIFY(rs.eof());
        // A row shorter than the columns is allowed; the remaining ones get the empty values of
        // their types.
        rs.append_row({ Decimal(1) });
        QCOMPARE(rs.value(0, "name").text(), QString());
        QCOMPARE(rs.value(0, "added").number(), Decimal());
    }

    // Creates a file with version 1 of the container, then opens it with version 2, which has two
    // more fields, one more tag and an upgrade step.
    void a_missing_column_is_added_to_an_existing_file_without_loss()
    {
        const QString file = QDir(dir()).filePath("old.db");
        Catalog v1;
        {
            ContainerDecl c("kiv", 1);
            c.add(TableDecl("kmen").number("cprac", 5).text("prijmeni", 20).tag("cprac"));
            v1.add(std::move(c));
        }
        {
            // The inner block closes this session before the file is opened with the newer
            // catalog.
            Session s(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v1));
            Cursor c = s.open("kmen");
            for (int i = 1; i <= 3; ++i) {
                c.append();
                c.replace(u"cprac", i);
                c.replace(u"prijmeni", QString("P%1").arg(i));
                QVERIFY(c.store().ok());
            }
        }
        Catalog v2;
        {
            ContainerDecl c("kiv", 2);
            c.add(TableDecl("kmen")
                      .number("cprac", 5)
                      .text("prijmeni", 20)
                      .text("telefon", 12)
                      .number("sazba", 8, 2)
                      .tag("cprac")
                      .tag("telefon"));
            // The step writes into telefon, so the new fields have to exist by the time it runs,
            // and old_version() still gives the version the file came from.
            c.migration(2, [](SchemaEditor& e) {
                QCOMPARE(e.old_version(), 1);
                e.exec("update kmen set telefon = ? where cprac = num(2)", { "123" });
            });
            v2.add(std::move(c));
        }
        // Opening the session is what upgrades the file; there is no separate call.
        Session s(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v2));
        const ResultSet rs
            = s.query("select cprac, prijmeni, telefon, sazba from kmen order by _recno");
        QCOMPARE(rs.row_count(), 3);
        QCOMPARE(rs.value(2, "prijmeni").text(), QString("P3"));
        // Rows the step did not touch read the new fields as an empty text and a zero.
        QCOMPARE(rs.value(0, "telefon").text(), QString());
        QCOMPARE(rs.value(1, "telefon").text(), QString("123"));
        QCOMPARE(rs.value(0, "sazba").number(), Decimal());
        Cursor c = s.open("kmen");
        c.set_order("telefon");
        // The new tag must have been built over the old rows, with the value the step wrote.
        QVERIFY(c.seek(Value("123")));
        QCOMPARE(c.integer(u"cprac"), 2);

        // The older program refuses the newer file.
        try {
            // The file now carries version 2 and this catalog knows only version 1, so the
            // constructor must throw and not open a file with unknown fields.
            Session old(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v1));
            QFAIL("a newer file was opened");
        } catch (const DbError& e) {
            QVERIFY2(
                e.message().contains(QString("novější verzi programu")), qPrintable(e.message()));
        }
    }

    // Adds a unique tag over an expression to a table whose old rows break it, and uses the
    // upgrade step to change those rows first.
    void an_upgrade_step_makes_older_rows_fit_a_new_unique_tag()
    {
        const QString file = QDir(dir()).filePath("names.db");
        Catalog v1;
        {
            ContainerDecl c("kiv", 1);
            c.add(TableDecl("lide").integer("id").text("jmeno", 10));
            v1.add(std::move(c));
        }
        {
            Session s(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v1));
            // Čáp and " čÁP" are the same name apart from case and a leading blank. The ids are 1
            // to 6 in this order, since each insert counts the rows before it.
            for (const char* name : { "Čáp", " čÁP", "ŽÁK", "Novák", "" , "" })
                s.exec("insert into lide (id, jmeno) values ((select count(*) + 1 from lide), ?)",
                    { QString::fromUtf8(name) });
        }
        // Names without case and surrounding blanks, over the whole of Unicode; empty names
        // (null keys) never collide.
        const QString key = "nullif(casefold(trim(jmeno)), '')";
        Catalog v2;
        {
            ContainerDecl c("kiv", 2);
            c.add(TableDecl("lide").integer("id").text("jmeno", 10).expression_tag(
                "klic", key, Order::machine, Unique::yes));
            // Without this step the index could not be built over the two Čáps.
            c.migration(2, [&](SchemaEditor& e) {
                // Changes a row only if an earlier row has the same key, so the first of a group
                // keeps its name and the second becomes čÁP~2. Two null keys never compare as
                // equal, so the empty names stay as they are. QString(key) makes a copy, because
                // replace() alters the string it is called on.
                e.exec("update lide set jmeno = trim(jmeno) || '~' || id where exists (select 1 "
                       "from lide e where e._recno < lide._recno and "
                    + QString(key).replace("jmeno", "e.jmeno") + " = "
                    + QString(key).replace("jmeno", "lide.jmeno") + ")");
            });
            v2.add(std::move(c));
        }
        Session s(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v2));
        QStringList names;
        ResultSet rs = s.query("select jmeno from lide order by id");
        for (bool on = rs.first(); on; on = rs.next())
            names << rs.value(u"jmeno").text();
        QCOMPARE(names, QStringList({ "Čáp", "čÁP~2", "ŽÁK", "Novák", "", "" }));
        try {
            // The blank is trimmed and žák folds to the same key as the stored ŽÁK, so the index
            // refuses it.
            s.exec("insert into lide (id, jmeno) values (7, ?)", { QString(" žák") });
            QFAIL("a name equal but for case was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.engine_code(), SQLITE_CONSTRAINT_UNIQUE);
        }
        // A third empty name must be accepted; an exception here would fail the test.
        s.exec("insert into lide (id, jmeno) values (8, ?)", { QString() });
    }

    // Drops two indexes behind the layer's back and expects reindex() to bring them back from the
    // catalog.
    void reindex_rebuilds_every_tag()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        add_person(c, 1, "Jan", "Adam");
        // The tags' indexes (beside them stands the index of live rows).
        const char* count_sql = "select count(*) from sqlite_schema where type = 'index' and "
                                "tbl_name = '_kmen' and sql is not null and name <> '_kmen___live'";
        // The condition on sql leaves out the indexes SQLite makes by itself for constraints,
        // whose sql is null in the schema table.
        QCOMPARE(raw_count(s.handle(), count_sql), 4);
        s.exec("drop index _kmen__prijmeni");
        s.exec("drop index _kmen__cpr_jm");
        QCOMPARE(raw_count(s.handle(), count_sql), 2);
        const ReindexResult r = reindex(s, "kmen");
        QCOMPARE(r.status, ReindexStatus::done);
        QCOMPARE(raw_count(s.handle(), count_sql), 4);
        c.set_order("prijmeni");
        QVERIFY(c.seek(Value("Adam")));

        // Refused while another session uses the file.
        Session other = session();
        const ReindexResult busy = reindex(s, "kmen");
        QCOMPARE(busy.status, ReindexStatus::in_use);
        QVERIFY(busy.message.contains(QString("kmen")));
    }

    // Reindexing is where rows marked deleted really leave the storage. Record numbers must not be
    // reused afterwards, or a remembered number could lead to a different person.
    void reindexing_removes_deleted_rows_and_never_gives_their_numbers_again()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        add_person(c, 1, "Jan", "Adam");
        add_person(c, 2, "Eva", "Bílá");
        add_person(c, 3, "Ota", "Cvrček");
        s.exec("delete from kmen where cprac >= num(2)");
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen"), 3);
        QCOMPARE(reindex(s, "kmen").status, ReindexStatus::done);
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen"), 1);
        QVERIFY(c.first());
        QCOMPARE(c.text(u"prijmeni"), QStringLiteral("Adam"));
        add_person(c, 4, "Iva", "Dušková");
        // Numbers 2 and 3 are free in the storage, and yet the new row gets 4.
        QCOMPARE(c.recno(), 4);
        // A job inside its transaction does the same to one table; a rollback keeps them.
        s.exec("delete from kmen where cprac = num(4)");
        s.begin();
        // Returns the number of rows removed. The rollback then brings the marked row back, so the
        // storage holds two rows again: Adam and the deleted number 4.
        QCOMPARE(s.purge_deleted("kmen"), 1);
        s.rollback();
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen"), 2);
        // Called outside a transaction, the purge takes effect at once.
        QCOMPARE(s.purge_deleted("kmen"), 1);
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen"), 1);
    }

    // SQLite writes a super-journal when one commit spans several database files. This test plants
    // a leftover one beside the main file.
    void a_super_journal_left_by_a_killed_commit_is_removed_when_a_session_opens()
    {
        // Opens and closes once so that the database files exist before the leftover is placed
        // next to them.
        session().close();
        const QString stale = dir() + "/kiv.db-mj5F3A09C1";
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A super-journal holds the names of the journals that belong to its commit, here the one
        // of kiv.db.
        f.write(QByteArray(dir().toUtf8() + "/kiv.db-journal"));
        f.close();
        Session s = session();
        QVERIFY(!QFile::exists(stale));
        // Removing the leftover must not harm the database itself: the table is there and can be
        // read.
        QCOMPARE(raw_count(s.handle(), "select count(*) from _kmen"), 0);
    }

    // kmen and zdpoj live in different containers, yet one rollback has to undo the rows of both.
    void one_transaction_covers_both_containers()
    {
        Session s = session();
        Cursor k = s.open("kmen");
        Cursor z = s.open("zdpoj");
        s.begin();
        add_person(k, 1, "Jan", "Adam");
        z.append();
        z.replace(u"kod", "111");
        // The store succeeds inside the transaction, which shows that the empty tables below
        // result from the rollback and not from a refused write.
        QVERIFY(z.store().ok());
        s.rollback();
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 0);
        QCOMPARE(s.scalar("select count(*) from zdpoj").integer(), 0);
        // A single query can also join tables of both containers.
        QCOMPARE(s.query("select * from kmen join zdpoj").row_count(), 0);
    }

    // The writer addresses rows by record number and takes the values in the order of the field
    // list it was made with.
    void a_row_writer_replaces_live_rows_in_place()
    {
        Session s = session();
        RowWriter w(s, "kmen", { "cprac", "prijmeni", "sazba" });
        const std::int64_t first = w.insert({ Decimal(1), "Adam", Value() });
        const std::int64_t second = w.insert({ Decimal(2), "Bílý", Value() });
        QVERIFY(second > first);
        // The null given for the rate reads back as zero.
        QCOMPARE(s.scalar("select sazba from kmen where cprac = num(1)").number(), Decimal());
        QVERIFY(w.update(first, { Decimal(1), "Cejnar", *Decimal::parse("12.5") }));
        QCOMPARE(s.scalar("select prijmeni from kmen where _recno = ?", { first }).text(),
            QStringLiteral("Cejnar"));
        QCOMPARE(s.scalar("select sazba from kmen where _recno = ?", { first }).number(),
            *Decimal::parse("12.5"));
        QCOMPARE(s.scalar("select count(*) from _kmen").integer(), 2); // no row added
        // A deleted row is not live: neither changed nor deleted again.
        QVERIFY(w.mark_deleted(second));
        QVERIFY(!w.mark_deleted(second));
        // A false result, not an exception, tells the caller that there was no live row of that
        // number; the check of the stored surname below shows that nothing was written.
        QVERIFY(!w.update(second, { Decimal(2), "Dvořák", Value() }));
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 1);
        QCOMPARE(s.scalar("select prijmeni from _kmen where _recno = ?", { second }).text(),
            QStringLiteral("Bílý"));
        // A unique tag refuses a second live row with the engine's code; a deleted one is no
        // obstacle.
        QVERIFY(w.insert({ Decimal(2), "Dvořák", Value() }) > second);
        try {
            w.insert({ Decimal(1), "Eliáš", Value() });
            QFAIL("a second live row of one key was stored");
        } catch (const DbError& e) {
            // The low byte of an extended SQLite code is the primary one: 2067 for a unique
            // constraint gives 19.
            QCOMPARE(e.engine_code() & 0xff, 19); // SQLITE_CONSTRAINT
        }
        // The number of values must match the field list, so two missing values are an error and
        // are not filled in.
        QVERIFY_THROWS_EXCEPTION(DbError, w.insert({ Decimal(3) }));
        // An unknown field is refused when the writer is made, before any row is written.
        QVERIFY_THROWS_EXCEPTION(DbError, RowWriter(s, "kmen", { "nic" }));
    }

    void a_long_transaction_may_write_changed_pages_into_the_file()
    {
        // Spilling off would hold every changed page of a closing in memory until the commit.
        Session s = session();
        const qint64 spill = s.scalar("pragma main.cache_spill").integer();
        QVERIFY(spill > 0);
        QVERIFY(spill <= 16384);
    }

    // Covers the three operations on many rows at once. All of them pass over rows marked deleted.
    void a_row_writer_writes_copies_and_deletes_every_live_row()
    {
        Session s = session();
        RowWriter people(s, "kmen", { "cprac", "prijmeni", "sazba" });
        people.insert({ Decimal(1), "Adam", *Decimal::parse("10") });
        const std::int64_t gone = people.insert({ Decimal(2), "Bílý", Value() });
        people.insert({ Decimal(3), "Cejnar", Value() });
        QVERIFY(people.mark_deleted(gone));
        // Every live row takes the values, the deleted one keeps its own.
        RowWriter rate(s, "kmen", { "sazba" });
        // Returns how many rows were written: two of the three, as number 2 is deleted.
        QCOMPARE(rate.update_all({ *Decimal::parse("7.5") }), 2);
        QCOMPARE(s.scalar("select count(*) from kmen where sazba = ?", { *Decimal::parse("7.5") })
                     .integer(),
            2);
        QCOMPARE(
            s.scalar("select sazba from _kmen where _recno = ?", { gone }).number(), Decimal());

        // The live rows the condition selects, with its parameter, in stored order; the
        // copies read back through the table like rows written there.
        RowWriter slips(s, "pvl", { "cprac", "vo", "hruba" });
        slips.insert({ Decimal(5), "052007", *Decimal::parse("100.25") });
        const std::int64_t dead = slips.insert({ Decimal(6), "052007", Value() });
        slips.insert({ Decimal(4), "052007", *Decimal::parse("3") });
        slips.insert({ Decimal(7), "042007", *Decimal::parse("9") });
        QVERIFY(slips.mark_deleted(dead));
        // Of the four slips, number 6 is deleted and number 7 has another vo, so 5 and 4 are
        // copied.
        QCOMPARE(RowWriter::copy_rows(s, "pvl", "kmen", "vo = ?", { QStringLiteral("052007") }), 2);
        // The people stored earlier have numbers up to 3, so this condition selects just the
        // copies. Five comes before four, which is their stored order and not the order of cprac.
        const ResultSet copied
            = s.query("select cprac, prijmeni from kmen where cprac > num(3) order by _recno");
        QCOMPARE(copied.row_count(), 2);
        QCOMPARE(copied.value(0, 0).number(), Decimal(5));
        QCOMPARE(copied.value(1, 0).number(), Decimal(4));
        // pvl was given no surname to copy, so the field is empty in the copied rows.
        QCOMPARE(copied.value(0, 1).text(), QString());
        // Every live row marked deleted at once; the rows stay in the storage.
        QCOMPARE(RowWriter::delete_all(s, "pvl"), 3);
        QCOMPARE(s.scalar("select count(*) from pvl").integer(), 0);
        QCOMPARE(s.scalar("select count(*) from _pvl").integer(), 4);
    }

    // Two sessions at the same directory: one holds a transaction on a single container, and the
    // other tries to write to both.
    void a_transaction_reserves_only_the_containers_it_names()
    {
        Session s = session();
        SessionOptions quick = fixture::quick_options(&catalog_);
        // The refused store below waits for the lock this long, so a short limit keeps the test
        // quick.
        quick.busy_timeout_ms = 50;
        Session other(fixture::location_in(dir()), quick);
        Cursor z = other.open("zdpoj");
        // Names only "kiv", the container of kmen, and leaves the one holding zdpoj open to
        // others.
        Transaction t(s, { "kiv" });
        s.exec("insert into kmen (cprac) values (num(1))");
        // The code list is free for another PC, the payroll file is not.
        z.append();
        z.replace(u"kod", "111");
        QVERIFY(z.store().ok());
        Cursor k = other.open("kmen");
        k.append();
        // A lock is reported in the result as its own cause. The appended row stays in the
        // cursor's buffer.
        QCOMPARE(k.store().cause, StoreCause::locked);
        t.commit();
        // The same row is stored again without a new append, which works only because the refused
        // store kept it.
        QVERIFY(k.store().ok());
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 2);
    }

    // The child cursor follows its parent: each move of the parent changes the set of rows the
    // child shows.
    void relation_shows_the_parent_rows_children()
    {
        Session s = session();
        Cursor k = s.open("kmen");
        Cursor p = s.open("pvl");
        add_person(k, 1, "Jan", "Adam");
        add_person(k, 2, "Eva", "Bílá");
        // Two slips for number 2 and one for number 1, stored so that the two do not lie next to
        // each other.
        for (int cprac : { 2, 1, 2 }) {
            p.append();
            p.replace(u"cprac", cprac);
            QVERIFY(p.store().ok());
        }
        k.set_order("cprac");
        k.relate(p, "cprac", "cprac");
        // The child is not moved by hand; the parent's seek alone puts it on the first of its two
        // rows.
        QVERIFY(k.seek(Value(2)));
        QCOMPARE(p.count(), 2);
        QCOMPARE(p.integer(u"cprac"), 2);
        QVERIFY(p.next());
        QVERIFY(!p.next());
        QVERIFY(k.first());
        QCOMPARE(p.count(), 1);
        // Two steps from the first of two parents lead past the end. A parent without a current
        // row has no children, so the child must be at its end too.
        k.next();
        k.next();
        QVERIFY(k.eof());
        QVERIFY(p.eof());
    }

    // Reading at the end of a table is allowed and gives an empty value; writing there, or naming
    // an unknown field, throws.
    void values_at_the_end_are_the_empty_values_of_their_types()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        // A newly opened cursor on an empty table already stands at the end, so no move is needed
        // first.
        QVERIFY(c.eof());
        QCOMPARE(c.text(u"jmeno"), QString());
        QCOMPARE(c.number(u"sazba"), Decimal());
        QVERIFY(!c.date(u"nastup").isValid());
        QVERIFY(!c.logical(u"clen"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.value(u"neni"));
        // There is no current row to take the value; append() on the next line provides one.
        QVERIFY_THROWS_EXCEPTION(DbError, c.replace(u"jmeno", "x"));
        c.append();
        c.replace(u"nastup", QDate(2024, 3, 1));
        c.replace(u"clen", true);
        QVERIFY(c.store().ok());
        QCOMPARE(s.scalar("select nastup from kmen").date(), QDate(2024, 3, 1));
        QCOMPARE(s.scalar("select clen from kmen").logical(), true);
        // A stored date is not equal to the empty text.
        QCOMPARE(s.scalar("select count(*) from kmen where nastup = ''").integer(), 0);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDbTables)
#include "tst_db_tables.moc"
