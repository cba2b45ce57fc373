// The export of the survey files: both tables read back byte by byte with their declared
// fields, the form's unsaved codes, a value too long refused with nothing written, a
// replaced older export and an empty folder choice that writes nothing.
#include "personnel/core/survey_export.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/dbf_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace closing_fixture;
using kiv::personnel::SurveyCodes;
using kiv::testing::DbfBytes;

namespace {

// Fills mi with one row and mp with two visible ones, employees 102 and 103, which is what an
// export has to deliver.
void survey_rows(Session& s)
{
    insert(s, "mi",
        { { "mesic", n(3) }, { "nazev", QStringLiteral("Strojírna Hradec s.r.o.") },
            { "a_ulice", QStringLiteral("Průmyslová") }, { "ico", n(25123456) },
            { "okres", QStringLiteral("3602") }, { "okec", QStringLiteral("28") } });
    insert(s, "mp", { { "osobc", n(999) } });
    // The delete has no condition, so it has to run before the rows that should stay are inserted.
    s.exec("delete from mp"); // a row of an older filling, hidden
    insert(s, "mp",
        { { "osobc", n(102) }, { "ico", n(25123456) }, { "rodnec", n(750101) },
            { "vzdelani", QStringLiteral("K") }, { "tydfond", n("37.5") },
            { "zakmzda", n("21500.5") }, { "prumvyd", n("131.25") } });
    // The wage figures of this row are left out on purpose; the exported file shows them as 0.00.
    insert(s, "mp", { { "osobc", n(103) }, { "ico", n(25123456) } });
}

// Joins the chosen columns of the first row with bars, so one comparison covers several, as in
// 6|9999|28110. Text is taken as it is and other kinds through debug_text(). The table must have a
// row.
QString mi_row(Session& s, const QString& fields)
{
    const auto rs = s.query(QStringLiteral("select %1 from mi order by _recno").arg(fields));
    QStringList cells;
    for (int c = 0; c < rs.column_count(); ++c)
        cells << (rs.value(0, c).kind() == Value::Kind::text ? rs.value(0, c).text()
                                                             : rs.value(0, c).debug_text());
    return cells.join(u'|');
}

// Turns each field of a file that was read back into name, type, width and decimals. declared()
// uses the same pattern, so comparing the two lists checks the order and number of fields too.
QStringList fields_of(const DbfBytes& f)
{
    QStringList out;
    for (const auto& x : f.fields)
        out << QStringLiteral("%1 %2 %3.%4").arg(x.name).arg(QChar(x.type)).arg(x.width).arg(
            x.decimals);
    return out;
}

// The declared type converts straight to the letter that the file carries for it, which is why the
// cast to char is enough to compare the two.
QStringList declared(const kiv::db::TableDecl& t)
{
    QStringList out;
    for (const auto& x : t.fields())
        out << QStringLiteral("%1 %2 %3.%4")
                   .arg(x.name)
                   .arg(QChar(char(x.type)))
                   .arg(x.width)
                   .arg(x.decimals);
    return out;
}

} // namespace

class SurveyExport : public QObject
{
    Q_OBJECT

private slots:
    void both_files_read_back()
    {
        DataSet d;
        Session s = d.session();
        survey_rows(s);
        QTemporaryDir out;
        // An older export in the folder is replaced without a question.
        QFile old(out.filePath("mp.dbf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These three bytes are no table, so an mp.dbf that can be read afterwards must have been
        // written by the export.
        old.write("old");
        // Closing flushes the bytes and releases the file before the export has to replace it.
        old.close();

        // The codes go in the order okres, typhosp, okec and pforma. The stored okres is 3602 and
        // the form's is 3701, so the file tells which one was used.
        const auto r = kiv::personnel::export_survey(s, out.path(),
            SurveyCodes { QStringLiteral("3701"), QStringLiteral("12"), QStringLiteral("28110"),
                QStringLiteral("112") });
        QVERIFY2(r.ok, qPrintable(r.error));

        const auto mi = DbfBytes::read(out.filePath("mi.dbf"));
        // A failed read gives an empty result, so this check has to come before the first use of
        // mi.
        QVERIFY(mi);
        QCOMPARE(fields_of(*mi), declared(kiv::personnel::mi_table()));
        QCOMPARE(mi->record_count, 1);
        QCOMPARE(mi->text(0, "mesic"), QStringLiteral("3"));
        QCOMPARE(mi->text(0, "nazev"), QStringLiteral("Strojírna Hradec s.r.o."));
        QCOMPARE(mi->text(0, "a_ulice"), QStringLiteral("Průmyslová"));
        QCOMPARE(mi->text(0, "ico"), QStringLiteral("25123456"));
        // The codes as they stand on the form, not as stored.
        QCOMPARE(mi->text(0, "okres"), QStringLiteral("3701"));
        QCOMPARE(mi->text(0, "typhosp"), QStringLiteral("12"));
        QCOMPARE(mi->text(0, "okec"), QStringLiteral("28110"));
        QCOMPARE(mi->text(0, "pforma"), QStringLiteral("112"));

        const auto mp = DbfBytes::read(out.filePath("mp.dbf"));
        QVERIFY(mp);
        QCOMPARE(fields_of(*mp), declared(kiv::personnel::mp_table()));
        QCOMPARE(mp->record_count, 2); // the hidden row of the older filling stays out
        QCOMPARE(mp->text(0, "osobc"), QStringLiteral("102"));
        QCOMPARE(mp->text(0, "rodnec"), QStringLiteral("750101"));
        QCOMPARE(mp->text(0, "vzdelani"), QStringLiteral("K"));
        // Numbers are written with the declared decimals: 37.5 becomes 37.50 and 21500.5 becomes
        // 21500.50.
        QCOMPARE(mp->text(0, "tydfond"), QStringLiteral("37.50"));
        QCOMPARE(mp->text(0, "zakmzda"), QStringLiteral("21500.50"));
        QCOMPARE(mp->text(0, "prumvyd"), QStringLiteral("131.25"));
        QCOMPARE(mp->text(1, "osobc"), QStringLiteral("103"));
        QCOMPARE(mp->text(1, "zakmzda"), QStringLiteral("0.00"));
        // entryList() sorts by name, so the order is fixed, and a leftover file would make the
        // list longer.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
            QStringList({ "mi.dbf", "mp.dbf" })); // no temporary left behind
    }

    void stored_codes_and_empty_mp()
    {
        DataSet d;
        Session s = d.session();
        insert(s, "mi", { { "mesic", n(6) }, { "okres", QStringLiteral("3602") } });
        QTemporaryDir out;
        // Without codes from a form the export takes those stored in the row.
        const auto r = kiv::personnel::export_survey(s, out.path());
        QVERIFY2(r.ok, qPrintable(r.error));
        const auto mi = DbfBytes::read(out.filePath("mi.dbf"));
        QVERIFY(mi);
        QCOMPARE(mi->text(0, "okres"), QStringLiteral("3602"));
        const auto mp = DbfBytes::read(out.filePath("mp.dbf"));
        QVERIFY(mp);
        // An empty mp is no error: the file is still written, with its full set of fields and no
        // record.
        QCOMPARE(mp->record_count, 0);
        QCOMPARE(mp->fields.size(), kiv::personnel::mp_table().fields().size());
    }

    void refusals_write_nothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("okres");
        QTest::addColumn<QString>("reason");
        // A null folder is what a cancelled choice gives; it has to be refused before any path is
        // built from it.
        QTest::newRow("cancelled choice") << QString() << QString() << "Není zvolena složka";
        // "OUT" is a mark that the test swaps for its temporary folder, which does not exist yet
        // when the data rows are built. The six characters are more than okres can take, and the
        // error has to name that field.
        QTest::newRow("code too long") << QStringLiteral("OUT") << QStringLiteral("123456")
                                       << "okres";
    }
    void refusals_write_nothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, okres);
        QFETCH(QString, reason);
        DataSet d;
        Session s = d.session();
        survey_rows(s);
        QTemporaryDir out;
        // The current folder belongs to the whole process, so it is remembered here to be put
        // back.
        const QString before = QDir::currentPath();
        QDir::setCurrent(out.path()); // a cancelled choice must not fall back to this folder
        const auto r = kiv::personnel::export_survey(s, folder == "OUT" ? out.path() : folder,
            SurveyCodes { okres, {}, {}, {} });
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests in a deleted folder.
        QDir::setCurrent(before);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(reason), qPrintable(r.error));
        // The temporary folder was the current one during the call as well, so this covers both
        // the chosen folder and a fallback to the current one.
        QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    }

    void codes_store_only_what_changed()
    {
        DataSet d;
        Session s = d.session();
        insert(s, "mi", { { "mesic", n(3) }, { "okres", QStringLiteral("3602") } });
        const auto shown = kiv::personnel::read_survey_codes(s);
        QVERIFY(shown);
        QCOMPARE(shown->okres, QStringLiteral("3602"));
        // Another PC's closing refills the row meanwhile: its fields are kept.
        s.exec("update mi set mesic = ?, okres = '9999'", { n(6) });
        SurveyCodes edited = *shown;
        edited.okec = QStringLiteral("28110");
        // Without the right a change is refused, nothing changed is fine.
        QVERIFY(!kiv::personnel::store_survey_codes(s, false, *shown, edited).ok);
        QVERIFY(kiv::personnel::store_survey_codes(s, false, *shown, *shown).ok);
        // shown and edited differ in okec alone, so that is the one column written. The month 6
        // and okres 9999 stored meanwhile stay, although shown still says 3602.
        const auto r = kiv::personnel::store_survey_codes(s, true, *shown, edited);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(mi_row(s, "mesic, okres, okec"), QStringLiteral("6|9999|28110"));
        edited.okres = QStringLiteral("123456"); // longer than its field: refused, not cut
        // okec goes in with the same request, but the code that is too long refuses it, and okres
        // keeps its 9999.
        QVERIFY(!kiv::personnel::store_survey_codes(s, true, *shown, edited).ok);
        QCOMPARE(mi_row(s, "okres"), QStringLiteral("9999"));
    }
};

QTEST_GUILESS_MAIN(SurveyExport)
#include "tst_survey_export.moc"
