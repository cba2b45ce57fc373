// Opening a data set that is missing, empty, damaged or not ours: a Czech refusal naming the
// file, the engine's English text kept apart for the error log, and nothing created or changed.
#include "platform/db/database_file.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "tests/platform/db/db_fixture.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

using namespace fixture;

namespace {

// Creates the file or replaces it whole, because WriteOnly truncates. The tests that damage part
// of a data set therefore read all its bytes, change some and write all of them back.
void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array both for a missing file and for an empty one, so a comparison of contents
// alone cannot tell the two apart.
QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SQL on a file with the bare engine, as another program would.
void run_sql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases the buffer that sqlite3_exec allocated;
    // error stays null when the SQL succeeds.
    const QString text = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    // Closed before the result is checked, because a failed QVERIFY2 returns at once and would
    // leave the connection open on the file.
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

// A data set of the fixture with a few rows, made on purpose and closed again.
void make_data_set(const Catalog& catalog, const QString& dir, int rows = 3)
{
    // Declared first and so destroyed last: the cursor and the transaction end before the session,
    // and the file is closed when the function returns.
    Session s(location_in(dir), quick_options(&catalog));
    // One transaction spans all the rows, so even the call with 2000 rows commits only once.
    Transaction t(s);
    Cursor c = s.open("kmen");
    for (int i = 1; i <= rows; ++i) {
        c.append();
        // cprac has a unique tag in the fixture, so the rows are numbered 1, 2, 3 and so on.
        c.replace("cprac", Value(i));
        c.replace("prijmeni", Value(QStringLiteral("Novák %1").arg(i)));
        QCOMPARE(c.store().cause, StoreCause::stored);
    }
    // Without this the transaction would be rolled back at the end of the scope and the data set
    // would have no rows.
    t.commit();
}

} // namespace

class TstDbOpening : public QObject
{
    Q_OBJECT
    Catalog catalog_ = make_catalog();

private slots:
    // QTest runs this before each test function and again before each data row, so no row starts
    // with what an earlier one left in this process.
    void init() { kiv::db::detail::forget_checked_schemas(); }

    void bad_data_sets_are_refused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("refusal"); // %1 stands for the kiv.db file
        // True where the refusal comes with an error text of SQLite, false where that text must be
        // empty.
        QTest::addColumn<bool>("engine_detail");
        QTest::newRow("a missing file is not made by opening")
            << "missing"
            << "Datová sada %1 neexistuje. Novou datovou sadu zakládá jen instalace nebo "
               "založení nové datové sady."
            << false;
        QTest::newRow("an empty file is not a new data set")
            << "empty" << "Soubor %1 je prázdný (0 bajtů), není to datová sada. Obnovte data z "
                          "poslední zálohy."
            << false;
        QTest::newRow("a file that is no database")
            << "text" << "Soubor %1 není datová sada tohoto programu." << true;
        QTest::newRow("a database of another program")
            << "foreign" << "Soubor %1 není datová sada tohoto programu." << true;
        QTest::newRow("a damaged first page")
            << "page" << "Datová sada %1 je poškozená. Obnovte data z poslední zálohy." << true;
        QTest::newRow("made by a newer version")
            << "newer"
            << "Databáze kiv (%1) má verzi 7, kterou tato verze programu nezná (zná nejvýše "
               "verzi 1). Použijte novější verzi programu."
            << false;
    }
    void bad_data_sets_are_refused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, refusal);
        QFETCH(bool, engine_detail);
        QTemporaryDir dir;
        const QString kiv = QDir(dir.path()).filePath("kiv.db");
        if (damage == "empty") {
            write_bytes(kiv, {});
        } else if (damage == "text") {
            // Plain text without SQLite's header, and 4800 bytes long in UTF-8, so it cannot pass
            // for an empty file.
            write_bytes(kiv, QByteArray("cprac;prijmeni\n1;Novák\n").repeated(200));
        } else if (damage == "foreign") {
            // A valid SQLite database that even has a table named kmen, but one made without the
            // layer; the table name alone must not be enough.
            run_sql(kiv, "CREATE TABLE kmen (a, b); INSERT INTO kmen VALUES (1, 2);");
        } else if (damage == "page") {
            make_data_set(catalog_, dir.path());
            kiv::db::detail::forget_checked_schemas();
            QByteArray bytes = read_bytes(kiv);
            // The first 100 bytes are SQLite's file header and stay whole, so the file still looks
            // like a database. Bytes 100 to 3099 belong to the schema table on page 1. As many
            // bytes go in as come out, so the file keeps its size.
            bytes.replace(100, 3000, QByteArray(3000, '\x55'));
            write_bytes(kiv, bytes);
        } else if (damage == "newer") {
            make_data_set(catalog_, dir.path());
            kiv::db::detail::forget_checked_schemas();
            // The 7 written here is the version named in the expected refusal, above the 1 that
            // the program knows.
            run_sql(kiv, "UPDATE __kiv_meta SET value = '7' WHERE key = 'version'");
        }
        const QByteArray before = read_bytes(kiv);
        SessionOptions opening = quick_options(&catalog_);
        // The options of the fixture let a session create what is missing, as make_data_set relies
        // on; here opening must refuse instead.
        opening.create_data_set = false;
        try {
            Session s(location_in(dir.path()), opening);
            QFAIL("the data set was opened");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), refusal.arg(QDir::toNativeSeparators(kiv)));
            // The engine's English stays out of the message, for the error log.
            QCOMPARE(!e.engine_text().isEmpty(), engine_detail);
        }
        // Needed beside the comparison of bytes: a missing file that opening created empty would
        // also read as an empty array.
        QCOMPARE(QFileInfo::exists(kiv), damage != "missing");
        QCOMPARE(read_bytes(kiv), before);
    }

    void installation_makes_a_missing_data_set()
    {
        QTemporaryDir dir;
        Session s(location_in(dir.path()), quick_options(&catalog_));
        QCOMPARE(s.open("kmen").count(), 0);
        QVERIFY(QFileInfo(QDir(dir.path()).filePath("kiv.db")).size() > 0);
        QVERIFY(QFileInfo(QDir(dir.path()).filePath("cis.db")).size() > 0);
        // Damage is reported by throwing DbError, so returning normally is the passing result.
        s.check_integrity();
    }

    void the_integrity_check_finds_damaged_pages()
    {
        QTemporaryDir dir;
        // With 2000 rows the file grows past the eight pages required below, which leaves pages in
        // the middle to damage.
        make_data_set(catalog_, dir.path(), 2000);
        kiv::db::detail::forget_checked_schemas();
        const QString kiv = QDir(dir.path()).filePath("kiv.db");
        QByteArray bytes = read_bytes(kiv);
        // Pages in the middle of the file hold rows and index entries; page 1 stays whole, so
        // the file still opens.
        const qsizetype page = 4096;
        QVERIFY(bytes.size() > 8 * page);
        // The integer division rounds down to the start of a page: a file of 41 pages gives 41 / 2
        // = 20, so the offset is 20 * 4096 = 81920.
        const qsizetype at = (bytes.size() / page / 2) * page;
        // Overwrites 4080 bytes and leaves the first and last 8 bytes of the page as they were;
        // the length of the file does not change.
        bytes.replace(at + 8, page - 16, QByteArray(page - 16, '\x07'));
        write_bytes(kiv, bytes);
        SessionOptions opening = quick_options(&catalog_);
        opening.create_data_set = false;
        // Stands outside the try block on purpose: opening must succeed, and only the integrity
        // check may report the damage.
        Session s(location_in(dir.path()), opening);
        try {
            s.check_integrity();
            QFAIL("the damage was not found");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Datová sada %1 je poškozená. Obnovte data z "
                                                 "poslední zálohy.")
                                      .arg(QDir::toNativeSeparators(kiv)));
            QVERIFY(!e.engine_text().isEmpty());
        }
    }

    // The one way a folder's database files are told from its other files.
    void a_database_file_is_told_by_its_mark_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "-" for no file
        QTest::addColumn<bool>("database");
        QTest::newRow("no file") << QByteArray("-") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("shorter than the mark") << QByteArray("SQLite form") << false;
        // Sixteen bytes like the real mark, but ending in a space where the mark has a zero byte.
        QTest::newRow("the mark without its end") << QByteArray("SQLite format 3 ") << false;
        QTest::newRow("a text") << QByteArray("Mzdy 05/2007\n") << false;
        // The length is given because the constructor would otherwise stop at the zero byte and
        // keep only 15 of the 16 bytes.
        QTest::newRow("the mark alone") << QByteArray("SQLite format 3\0", 16) << true;
    }
    void a_database_file_is_told_by_its_mark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, database);
        QTemporaryDir dir;
        // The name has no extension, so the answer can rest only on the content.
        const QString file = QDir(dir.path()).filePath("soubor");
        if (bytes != "-")
            write_bytes(file, bytes);
        QCOMPARE(is_database_file(file), database);
    }
    void a_data_set_file_is_a_database_file()
    {
        QTemporaryDir dir;
        make_data_set(catalog_, dir.path());
        QVERIFY(is_database_file(QDir(dir.path()).filePath("kiv.db")));
        // A folder is answered with false, even one that holds database files.
        QVERIFY(!is_database_file(dir.path()));
    }
};

QTEST_GUILESS_MAIN(TstDbOpening)
#include "tst_db_opening.moc"
