// Numbers in SQL text and stored into N fields: a number that meets an N field is bound as a
// Decimal or refused, a stored value keeps no more places than its field, and the sum and
// comparison helpers are exact.
#include "db_fixture.h"
#include "platform/db/error.h"
#include "platform/db/number_sql.h"
#include "platform/db/row_writer.h"

#include <QtTest>

using namespace kiv::db;
using kiv::decimal::Decimal;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number.
Decimal num(const char* text)
{
    return *Decimal::parse(text);
}

// "int:103" a plain whole number, "num:103" a Decimal, "text:103" a text; empty: none.
Params params_of(const QString& spec)
{
    // For example "num:5;int:2000" gives a Decimal 5 and then a plain 2000, in the order of the
    // placeholders.
    Params out;
    for (const QString& p : spec.split(u';', Qt::SkipEmptyParts)) {
        // The value is everything after the first colon, so it may contain colons itself. A kind
        // other than int or num is bound as text.
        const QString kind = p.section(u':', 0, 0), v = p.section(u':', 1);
        if (kind == u"int")
            out << Value(v.toLongLong());
        else if (kind == u"num")
            out << Value(*Decimal::parse(v));
        else
            out << Value(v);
    }
    return out;
}

} // namespace

// Every test opens its sessions over a folder made by init(), so no test sees the rows of another.
// Tests that need known data call fill() first; the rounding tests start from empty tables
// instead, so that their single row is the only one.
class TestDbNumbers : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // Sessions are given a pointer to this catalog, so it has to outlive them; they are locals of
    // the tests, while it lives as long as the test object.
    Catalog catalog_ = fixture::make_catalog();

    // Needs the folder from init(). The data set is created when it is not there yet, because
    // quick_options allows it.
    Session session()
    {
        return Session(fixture::location_in(tmp_->path()), fixture::quick_options(&catalog_));
    }

    // One employee 103 with a rate of 2000.00 and 5 hours, two payslips of 10.00 and 0.50.
    void fill(Session& s)
    {
        // The cursor accepts a plain 103 for the N field cprac, although the same plain number is
        // refused when it is bound in SQL text.
        Cursor k = s.open("kmen");
        k.append();
        k.replace(u"cprac", 103);
        k.replace(u"jmeno", u"Jan");
        k.replace(u"prijmeni", u"Novák");
        k.replace(u"sazba", num("2000"));
        k.replace(u"hodin", 5);
        k.replace(u"clen", true);
        QVERIFY(k.store().ok());
        Cursor p = s.open("pvl");
        for (const char* hruba : { "10", "0.5" }) {
            p.append();
            p.replace(u"cprac", 103);
            p.replace(u"hruba", num(hruba));
            QVERIFY(p.store().ok());
        }
    }

private slots:
    // QtTest runs this before each test function and again before each data row. Replacing the
    // pointer removes the previous folder with its database files.
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
    }

    // A count of -1 marks a statement that must throw; any other count is the number its select
    // must return from the rows of fill(). Amounts are held in millionths, so a bare 103 beside an
    // N field would stand for 0.000103.
    void numbers_in_sql_text_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("params");
        QTest::addColumn<int>("count"); // -1: refused

        // Refused: the number would be taken as millionths.
        QTest::newRow("literal compared") << "select count(*) from kmen where cprac = 103"
                                          << "" << -1;
        QTest::newRow("qualified field") << "select count(*) from kmen k where k.cprac > 100"
                                         << "" << -1;
        QTest::newRow("in a list") << "select count(*) from kmen where cprac in (103, 104)"
                                   << "" << -1;
        QTest::newRow("between") << "select count(*) from kmen where sazba between 100 and 3000"
                                 << "" << -1;
        QTest::newRow("a numeric text") << "select count(*) from kmen where cprac = '103'"
                                        << "" << -1;
        // The sum of an N field is itself an amount: the payslips make 10.5, and a bare 10 beside
        // it is as wrong as beside the field.
        QTest::newRow("a sum compared") << "select count(*) from pvl having sum(hruba) > 10"
                                        << "" << -1;
        QTest::newRow("beside a field in coalesce") << "select coalesce(max(sazba), 100) from kmen"
                                                    << "" << -1;
        // The bound Decimal is right; the bare 1 is what gets refused, since adding it would raise
        // the rate by one millionth only.
        QTest::newRow("added") << "select count(*) from kmen where sazba + 1 > ?"
                               << "num:1" << -1;
        // The 100 stands in a result branch, so it would be written into sazba. The 1 in the
        // condition meets a whole-number field and is no reason to refuse.
        QTest::newRow("a result of case")
            << "update kmen set sazba = case when hodin > 1 then 100 else sazba end"
            << "" << -1;
        QTest::newRow("assigned") << "update pvl set hruba = 2000"
                                  << "" << -1;
        // num(5) is fine for cprac, so the bare 2000 alone has to make the whole statement fail.
        QTest::newRow("inserted") << "insert into pvl (cprac, hruba) values (num(5), 2000)"
                                  << "" << -1;
        QTest::newRow("inserted by a select")
            << "insert into pvl (cprac, hruba) select cprac, 2000 from kmen"
            << "" << -1;
        QTest::newRow("in a subquery")
            << "select count(*) from kmen where exists (select 1 from pvl where hruba > 5)"
            << "" << -1;
        // The rule also holds for the table name with the underscore, so it cannot be avoided by
        // naming that one.
        QTest::newRow("the storage table") << "select count(*) from _kmen where cprac = 103"
                                           << "" << -1;
        // Binding does not help by itself: a whole number or a numeric text is refused like a
        // literal, whatever its value, except for zero.
        QTest::newRow("a whole number bound") << "select count(*) from kmen where cprac = ?"
                                              << "int:103" << -1;
        QTest::newRow("a numeric text bound") << "select count(*) from kmen where cprac = ?"
                                              << "text:103" << -1;
        // One right parameter does not excuse the other: num:5 passes, int:2000 does not.
        QTest::newRow("a whole number inserted") << "insert into pvl (cprac, hruba) values (?, ?)"
                                                 << "num:5;int:2000" << -1;

        // Allowed: exact as written.
        QTest::newRow("num()") << "select count(*) from kmen where cprac = num(103)"
                               << "" << 1;
        QTest::newRow("a Number bound") << "select count(*) from kmen where cprac = ?"
                                        << "num:103" << 1;
        // Zero is the same number in millionths as in whole units, so it needs no conversion.
        QTest::newRow("zero") << "select count(*) from kmen where sazba <> 0"
                              << "" << 1;
        QTest::newRow("a zero whole number bound") << "select count(*) from pvl where hruba > ?"
                                                   << "int:0" << 2;
        // A factor only scales the amount and is not one itself: 2000.00 * 2 equals the Decimal
        // 4000.
        QTest::newRow("a factor") << "select count(*) from kmen where sazba * 2 = ?"
                                  << "num:4000" << 1;
        // hodin is an integer field and holds plain numbers, so 5 > 1 compares as written.
        QTest::newRow("a whole-number field") << "select count(*) from kmen where hodin > 1"
                                              << "" << 1;
        QTest::newRow("a logical field") << "select count(*) from kmen where clen = 1"
                                         << "" << 1;
        QTest::newRow("counts of a text function")
            << "select count(*) from kmen where substr(jmeno, 1, 2) = 'Ja'"
            << "" << 1;
        // There is one group, employee 103, and its count(*) is 2: the result is the number of
        // payslips in the group, not the number of groups.
        QTest::newRow("a count compared")
            << "select count(*) from pvl group by cprac having count(*) > 1"
            << "" << 2;
        // The limit counts rows and is no amount, although the select beside it names an N field.
        QTest::newRow("limit") << "select count(*) from (select cprac from pvl limit 1)"
                               << "" << 1;
        // The 1 belongs to the condition on hodin, and the result branches hold sazba and zero, so
        // nothing is refused and 2000 matches.
        QTest::newRow("a condition of case")
            << "select count(*) from kmen where (case when hodin > 1 then sazba else 0 end) = ?"
            << "num:2000" << 1;
        // Field name and number stand inside a quoted text, which must not be read as a
        // comparison.
        QTest::newRow("a number inside a text")
            << "select count(*) from kmen where jmeno <> 'cprac = 103'"
            << "" << 1;
        // The bare 1 belongs to hodin and the Decimal to cprac; sharing the parentheses must not
        // link the 1 with the N field. The row matches through hodin, as cprac is 103.
        QTest::newRow("a condition beside in parentheses")
            << "select count(*) from kmen where (hodin > 1 or cprac = ?)"
            << "num:1" << 1;
    }

    void numbers_in_sql_text()
    {
        QFETCH(QString, sql);
        QFETCH(QString, params);
        QFETCH(int, count);
        Session s = session();
        fill(s);
        const Params p = params_of(params);
        // Selects go through query and stream, other statements through exec. The casts to void
        // give both arms of the conditional one type.
        const bool is_query = sql.startsWith(u"select");
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(
                DbError, is_query ? void(s.query(sql, p)) : void(s.exec(sql, p)));
            QVERIFY_THROWS_EXCEPTION(
                DbError, is_query ? void(s.stream(sql, p)) : void(s.exec(sql, p)));
            // Nothing written.
            QCOMPARE(s.scalar("select count(*) from pvl").integer(), 2);
            QCOMPARE(s.scalar("select sazba from kmen").number(), num("2000"));
        } else {
            // The allowed statements have to be selects with a whole number in their first column,
            // since they are run through scalar.
            QCOMPARE(s.scalar(sql, p).integer(), count);
        }
    }

    // A filter is only a condition, not a whole statement, yet a literal and a bound whole number
    // are refused in it too. After both refusals the cursor still takes a correct filter and finds
    // the one employee.
    void a_cursor_filter_is_held_to_the_same_rule()
    {
        Session s = session();
        fill(s);
        Cursor c = s.open("kmen");
        QVERIFY_THROWS_EXCEPTION(DbError, c.set_filter("cprac = 103"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.set_filter("cprac = ?", { Value(103) }));
        c.set_filter("cprac = ?", { Value(Decimal(103)) });
        QCOMPARE(c.count(), 1);
    }

    void a_stored_number_keeps_no_more_places_than_its_field_data()
    {
        // The field hruba has two places. A half is rounded away from zero, so 1.005 becomes 1.01
        // and -1.005 becomes -1.01, while 2.344 falls to 2.34.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("insert through SQL") << "insert"
                                            << "1.005"
                                            << "1.01";
        QTest::newRow("insert through SQL, negative") << "insert"
                                                      << "-1.005"
                                                      << "-1.01";
        QTest::newRow("insert through SQL, below half") << "insert"
                                                        << "2.344"
                                                        << "2.34";
        QTest::newRow("update through SQL") << "update"
                                            << "0.125"
                                            << "0.13";
        // 10 / 3 is 3.333..., so the rounding has to act on the result worked out by SQL and not
        // on the bound value.
        QTest::newRow("a share worked out in SQL") << "share"
                                                   << "10"
                                                   << "3.33";
        // 2.01 * 0.5 is 1.005, exactly a half, which must go up to 1.01 even though a float took
        // part in the product.
        QTest::newRow("a product with a float") << "float"
                                                << "2.01"
                                                << "1.01";
        QTest::newRow("row writer insert") << "writer"
                                           << "1.005"
                                           << "1.01";
        QTest::newRow("row writer update") << "writer update"
                                           << "-0.125"
                                           << "-0.13";
        // The row writer takes a plain 5 for the N field as five whole units, where SQL text would
        // refuse it.
        QTest::newRow("row writer, a whole number") << "writer whole"
                                                    << "5"
                                                    << "5";
        QTest::newRow("cursor store") << "cursor"
                                      << "1.005"
                                      << "1.01";
    }

    // Writes one value into the empty pvl by the way named in "how" and reads it back, so that
    // every way of storing is held to the same rounding.
    void a_stored_number_keeps_no_more_places_than_its_field()
    {
        QFETCH(QString, how);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        Session s = session();
        const Value v(num(given.toLatin1().constData()));
        if (how == u"insert") {
            s.exec("insert into pvl (cprac, hruba) values (num(1), ?)", { v });
        } else if (how == u"update" || how == u"share" || how == u"float") {
            // An update needs a row to work on, so one is inserted first with hruba left out.
            s.exec("insert into pvl (cprac) values (num(1))");
            s.exec(how == u"update"   ? "update pvl set hruba = ?"
                    : how == u"share" ? "update pvl set hruba = ? / 3"
                                      : "update pvl set hruba = ? * 0.5",
                { v });
        } else if (how.startsWith(u"writer")) {
            RowWriter w(s, "pvl", { "cprac", "hruba" });
            const Value written = how == u"writer whole" ? Value(given.toLongLong()) : v;
            // insert returns the key of the new row, which update needs. The row starts with a
            // zero amount, so the final value can come only from the update.
            if (how == u"writer update")
                w.update(w.insert({ Decimal(1), Decimal() }), { Decimal(1), written });
            else
                w.insert({ Decimal(1), written });
        } else {
            Cursor c = s.open("pvl");
            c.append();
            c.replace(u"hruba", v);
            QVERIFY(c.store().ok());
        }
        QCOMPARE(s.scalar("select hruba from pvl").number(), num(stored.toLatin1().constData()));
        // Compares inside SQL as well: places left over in the stored value would make this
        // equality fail even if reading rounded them away.
        QCOMPARE(s.scalar("select count(*) from pvl where hruba = ?",
                      { num(stored.toLatin1().constData()) })
                     .integer(),
            1);
    }

    void the_helpers_sum_and_compare_exactly()
    {
        Session s = session();
        fill(s);
        // The helper turns the whole number 103 into a Decimal, as the check of the kind below
        // shows, so its value may be bound against an N field.
        const auto who = sql::number_eq(u"cprac", 103);
        // The comparison is strict, so the payslip of exactly 0.5 drops out and only the one of 10
        // is summed.
        const auto above = sql::number_compare(u"hruba", u">", num("0.5"));
        QCOMPARE(who.value.kind(), Value::Kind::number);
        // The values must be bound in the order in which their conditions stand in the text: who
        // first, then above. The sum is a computed column, so it is declared as a number for the
        // read.
        const ResultSet rs = s.query("select " + sql::number_sum(u"hruba") + " as s from pvl where "
                + who.sql + " and " + above.sql,
            { who.value, above.value }, { sql::number_column("s") });
        QCOMPARE(rs.value(0, 0).number(), num("10"));
        // Over no rows the sum is 0, and over all of them exact.
        QCOMPARE(
            s.scalar("select " + sql::number_sum(u"hruba") + " as s from pvl where " + above.sql,
                 { Value(num("100")) }, { sql::number_column("s") })
                .number(),
            Decimal());
        // 10 and 0.5 give exactly 10.5, with no rounding on the way.
        QCOMPARE(s.scalar("select " + sql::number_sum(u"hruba") + " as s from pvl", {},
                      { sql::number_column("s") })
                     .number(),
            num("10.5"));
        // An operator is part of the statement's text and cannot be bound, so a text that is no
        // comparison is refused before any SQL is built from it.
        QVERIFY_THROWS_EXCEPTION(DbError, sql::number_compare(u"hruba", u"; drop", 1));
    }

    // A number past the range of an amount is the layer's refusal, as a store reports it.
    void a_number_past_the_range_is_refused_by_the_layer()
    {
        // Taken as whole units, this number would have to be multiplied by a million to become an
        // amount, which overflows 64 bits. Both conversions must throw a DbError instead of
        // wrapping round.
        const qint64 most = std::numeric_limits<qint64>::max();
        QVERIFY_THROWS_EXCEPTION(DbError, Value(most).number());
        QVERIFY_THROWS_EXCEPTION(DbError, sql::number_eq(u"cprac", most));
        Session s = session();
        Cursor c = s.open("pvl");
        c.append();
        // from_units takes the number as millionths, about 9.2 million million, so the Decimal
        // itself can be built. The refusal comes at replace already, without waiting for store.
        QVERIFY_THROWS_EXCEPTION(DbError, c.replace(u"hruba", Decimal::from_units(most)));
        RowWriter w(s, "pvl", { "cprac", "hruba" });
        // The row writer refuses the same amount with the same type of exception, so a caller can
        // handle both ways of writing alike.
        QVERIFY_THROWS_EXCEPTION(DbError, w.insert({ Decimal(1), Decimal::from_units(most) }));
    }
};

// No widgets are used, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestDbNumbers)
#include "tst_db_numbers.moc"
