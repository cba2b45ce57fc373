// The 2007 record form's rules: the small-scale flag tests, its fill, and its file compared
// byte for byte with the expected text, parsed back by libxml2, and refused where the
// administration would refuse it.
#include "platform/db/error.h"
#include "platform/os/drive_c.h"
#include "platform/xml/xml_writer.h"
#include "social/core/eldp07.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"
#include "tests/social/social_tables.h"
#include "tests/support/fixture_company.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <libxml/parser.h>
#include <libxml/tree.h>

using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::social::test::declare;
using kiv::social::test::num;
using kiv::testing::FixtureCompany;

namespace {

// These three texts differ in the position of the code they speak of. They are compared whole, so
// a change of wording in the rules must be repeated here.
const QString first_refusal
    = QStringLiteral("Nelze pokud první v kódu je M,P,R,S tak malý rozsah=A");
const QString third_refusal
    = QStringLiteral("Nelze pokud třetí v kódu je B,J,V,T tak malý rozsah=A");
const QString second_refusal = QStringLiteral("Nelze pokud druhý v kódu je P,R tak malý rozsah=A");

// A fixed date keeps the result repeatable: it becomes cre="2008-01-25" in the expected text. The
// fill test hides it with a date of its own in each row.
const QDate today(2008, 1, 25);

// The records of the employees 107 and 103 below, written in the order 103, 107.
const char* expected_text
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<RELDP version=\"2007.1\" xmlns=\"http://schemas.cssz.cz/ELDP07\">\r\n"
      "<eldp07 sqnr=\"4\" yer=\"2007\" typ=\"01\" dre=\"\" tco=\"\" dep=\"621\" "
      "nam=\"OSSZ Hradec Králové\">\r\n"
      "  <client bno=\"7001011234\">\r\n"
      "  <name sur=\"Novák &amp; &quot;syn&quot;\" fir=\"Jan\" tit=\"\"/>\r\n"
      "  <adr cit=\"Hradec Králové\" str=\"Dlouhá\" num=\"12\" pos=\"Hradec Králové\" "
      "pnu=\"50002\" cnt=\"CZ\"/>\r\n"
      "  <birth dat=\"1970-01-01\" nam=\"Nováková\" cit=\"Praha\"/>\r\n"
      "  </client>\r\n"
      "  <items coun=\"2\" sinc=\"1001\">\r\n"
      "   <t1 row=\"1\" cod=\"0+ \" sre=\"N\" fro=\"2007-01-01\" inc=\"1001\"/>\r\n"
      "   <t1 row=\"3\" cod=\"7+\" sre=\" \"/>\r\n"
      "  </items>\r\n"
      "  <comp nam=\"Strojírna &amp; syn\" id=\"12345678\" vs=\"99\" cre=\"2008-01-25\" "
      "fro=\"2000-01-01\">\r\n"
      "  </comp>\r\n"
      " </eldp07>\r\n"
      "<eldp07 sqnr=\"4\" yer=\"2007\" typ=\"51\" dre=\"2008-01-20\" tco=\"\" dep=\"621\" "
      "nam=\"OSSZ Hradec Králové\">\r\n"
      "  <client bno=\"8512125678\">\r\n"
      "  <name sur=\"Černá\" fir=\"Eva\" tit=\"Ing.\"/>\r\n"
      "  <adr cit=\"Pardubice\" str=\"Krátká\" num=\"3\" pos=\"Pardubice\" pnu=\"53002\" "
      "cnt=\"CZ\"/>\r\n"
      "  <birth dat=\"1985-12-12\" nam=\"Černá\" cit=\"Brno\"/>\r\n"
      "  </client>\r\n"
      "  <items coun=\"1\" sdex=\"4\" sinc=\"20000\" sdar=\"2\">\r\n"
      "   <t1 row=\"1\" cod=\"3++\" sre=\"A\" fro=\"2007-03-01\" to=\"2007-12-31\" din=\"306\" "
      "m3=\"X\" inc=\"20000\" dex=\"4\" dar=\"2\"/>\r\n"
      "  </items>\r\n"
      "  <comp nam=\"Strojírna &amp; syn\" id=\"12345678\" vs=\"99\" cre=\"2008-01-25\">\r\n"
      "  </comp>\r\n"
      " </eldp07>\r\n"
      "</RELDP>";

// libxml2 returns an allocated copy, which is turned into a QString before it is freed. A missing
// attribute gives an empty string, so a comparison cannot tell it from one written empty.
QString attribute(xmlNodePtr node, const char* name)
{
    xmlChar* v = xmlGetProp(node, BAD_CAST name);
    const QString out = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
}

} // namespace

// All tests share one company database. Since init runs before each test and each data row, a test
// may alter the records freely, but must itself restore any column that init does not set.
class TstEldp07 : public QObject
{
    Q_OBJECT

private slots:
    // Built once for the whole run; init then only renews the rows.
    void initTestCase() { company = std::make_unique<FixtureCompany>(&declare, false); }

    // Marked records of 103 and 107; one not marked and one whose employee is gone.
    void init()
    {
        Session s = company->session();
        const FixtureCompany::Roles r;
        // Removes what the previous test or data row left, including records made by the fill.
        s.exec(QStringLiteral("delete from reldp"));
        // The file draws on both tables: town, postcode, birth data and start of work come from
        // kmen, the name and the street from reldp. The postcode '500 02' is written as
        // pnu="50002", without its blank.
        s.exec(QStringLiteral("update kmen set r_cislo = '7001011234', trv_mesto = 'Hradec "
                              "Králové', trv_psc = '500 02', datnar = ?, rjmeno = 'Nováková', "
                              "m_nar = 'Praha', nastup = ? where cprac = ?"),
            { QDate(1970, 1, 1), QDate(2000, 1, 1), num(r.fixed_term) });
        // This start of work, 2007-03-01, does not appear in the comp element, while the other
        // employee's 2000-01-01 does. The fro of her row A comes from froa in reldp.
        s.exec(QStringLiteral("update kmen set r_cislo = '8512125678', trv_mesto = 'Pardubice', "
                              "trv_psc = '530 02', datnar = ?, rjmeno = 'Černá', m_nar = 'Brno', "
                              "nastup = ? where cprac = ?"),
            { QDate(1985, 12, 12), QDate(2007, 3, 1), num(r.agreement_dpc) });
        // The office's name and the country stored with blanks are written without
        // them; only the codes of fixed width keep theirs.
        s.exec(QStringLiteral(
                   "insert into reldp (cprac, yar, typ, dre, sur, fir, tit, str, num, pos, "
                   "kossz, possz, stat, coda, zmra, froa, toa, dina, m3a, dexa, inca, dara, "
                   "cod1, fro1, to1, priznak) values (?, num(2007), '51', ?, 'Černá', 'Eva', "
                   "'Ing.', 'Krátká', '3', 'Pardubice', '621', ' OSSZ Hradec Králové ', 'CZ ', "
                   "'3++', 'A', ?, ?, num(306), 'X', num(4), num(20000), num(2), 'M', ?, ?, "
                   "num(1))"),
            { num(r.agreement_dpc), QDate(2008, 1, 20), QDate(2007, 3, 1), QDate(2007, 12, 31),
                QDate(2007, 5, 1), QDate(2007, 8, 31) });
        // A running year: row A without a last day; codes of two characters and a blank.
        s.exec(QStringLiteral(
                   "insert into reldp (cprac, yar, typ, sur, fir, str, num, pos, kossz, possz, "
                   "stat, coda, zmra, froa, inca, codc, priznak) values (?, num(2007), '01', "
                   "'Novák & \"syn\"', 'Jan', 'Dlouhá', '12', 'Hradec Králové', '621', "
                   "'OSSZ Hradec Králové', 'CZ', '0+ ', 'N', ?, num('1000.50'), '7+ ', num(1))"),
            { num(r.fixed_term), QDate(2007, 1, 1) });
        // priznak is not set here, so the record must stay out of the file. It also means that a
        // fill of this employee meets an existing record.
        s.exec(QStringLiteral("insert into reldp (cprac, yar, sur) values (?, num(2007), 'A')"),
            { num(r.full_time) });
        // It is marked, yet number 999 has no row in kmen, so it must not be counted in the file.
        s.exec(QStringLiteral("insert into reldp (cprac, yar, sur, priznak) values (num(999), "
                              "num(2007), 'B', num(1))"));
    }

    void flag_tests_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("0++ with A") << "0++"
                                    << "A" << QString();
        // The small m shows that the case of the code does not matter.
        for (const char* c : { "M++", "P++", "R++", "S++", "m++" })
            QTest::newRow(qPrintable(QStringLiteral("%1 with A").arg(QLatin1String(c))))
                << QString::fromLatin1(c) << "A" << first_refusal;
        // Neighbours of the refused letters. T is refused in the third position but allowed in the
        // first.
        for (const char* c : { "N++", "O++", "Q++", "T++" })
            QTest::newRow(qPrintable(QStringLiteral("%1 with A").arg(QLatin1String(c))))
                << QString::fromLatin1(c) << "A" << QString();
        QTest::newRow("third B") << "0+B"
                                 << "A" << third_refusal;
        // Both the code and the flag are in small letters and must still be refused.
        QTest::newRow("third t, small a") << "0+t"
                                          << "a" << third_refusal;
        QTest::newRow("second P") << "0P+"
                                  << "A" << second_refusal;
        QTest::newRow("second r") << "0r+"
                                  << "A" << second_refusal;
        // M, P and B each break the rule of their own position; only the message for the first
        // position comes back.
        QTest::newRow("several: the first speaks") << "MPB"
                                                   << "A" << first_refusal;
        // The same code passes with N, so the letters matter only together with the flag A.
        QTest::newRow("N with any code") << "MPB"
                                         << "N" << QString();
        QTest::newRow("blank flag") << "0+B"
                                    << "" << QString();
        // The second and third characters are absent, which must count as no match and not as a
        // refusal.
        QTest::newRow("short code") << "0"
                                    << "A" << QString();
    }
    void flag_tests()
    {
        QFETCH(QString, code);
        QFETCH(QString, flag);
        QFETCH(QString, refusal);
        QCOMPARE(kiv::social::small_scale_refusal(code, flag), refusal);
    }

    void codes_and_numbers()
    {
        for (const char* ok : { "621", "000" })
            QVERIFY2(kiv::social::district_code_ok(QString::fromLatin1(ok)), ok);
        // The last one is three characters long, but a blank is not a digit and is not trimmed
        // away.
        for (const char* bad : { "", "62", "6211", "62a", " 62" })
            QVERIFY2(!kiv::social::district_code_ok(QString::fromLatin1(bad)), bad);
        // Unlike the office code, the sequence number may have blanks around it.
        for (const char* ok : { "1", " 4 ", "120" })
            QVERIFY2(kiv::social::sequence_number_ok(QString::fromLatin1(ok)), ok);
        // The last value exceeds a 32-bit integer and must be refused instead of wrapping round to
        // some other number. "1 2" shows that only outer blanks are forgiven.
        for (const char* bad : { "", "0", "-1", "1.5", "abc", "1 2", "99999999999" })
            QVERIFY2(!kiv::social::sequence_number_ok(QString::fromLatin1(bad)), bad);
        QCOMPARE(kiv::social::record_kinds().size(), 13);
        // The first entry is the heading of the list, so it counts among the 13 and the code 51
        // stands at index 4.
        QCOMPARE(kiv::social::record_kinds().front().text, QStringLiteral("Seznam typ eldp"));
        QCOMPARE(kiv::social::record_kinds().at(4).code, QStringLiteral("51"));
    }

    void file_byte_for_byte_and_parsed_back()
    {
        Session s = company->session();
        // The blanks around 4 must not reach the file, which expects sqnr="4".
        const kiv::social::EldpFile f = kiv::social::build_eldp07_file(
            s, kiv::social::test::sample_employer(), QStringLiteral(" 4 "), today);
        // Four records are stored; the unmarked one and the one without an employee drop out.
        QCOMPARE(f.count, 2);
        // Line ends, attribute order and the missing line end after the last tag all count here.
        // The stored 1000.50 is written as the whole number 1001, in the row and in the sum sinc.
        // Row A of the running year has no to attribute, while an empty dre is still written. The
        // period from 1 May to 31 August stored in fro1 and to1 leaves no trace in the text.
        QCOMPARE(f.bytes, QByteArray(expected_text));

        QTemporaryDir root;
        // The root of drive C is a setting of the whole process, so the write lands in the
        // temporary folder. It is cleared further down, because that folder vanishes with the
        // test.
        kiv::os::set_drive_c_root(root.path());
        QCOMPARE(kiv::social::write_eldp07_file(
                     s, true, kiv::social::test::sample_employer(), QStringLiteral("4"), today),
            2);
        // Exactly one file may be listed, so the writer must leave no working file beside it.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList { "eldp.XML" });
        const QByteArray path = QFile::encodeName(kiv::social::eldp_file_path());
        // An independent parser confirms that the text is well-formed; XML_PARSE_NONET keeps it
        // from fetching anything over the network.
        xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlNodePtr root_el = xmlDocGetRootElement(doc);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(root_el->name)), QByteArray("RELDP"));
        // Checked before href is read, since an element without a namespace has a null ns.
        QVERIFY(root_el->ns);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(root_el->ns->href)),
            kiv::social::eldp07_namespace);
        QCOMPARE(attribute(root_el, "version"), QStringLiteral("2007.1"));
        QStringList surnames;
        // The element functions skip the line breaks between the tags, which are text nodes. From
        // each record the first child is client and its first child is name, which carries sur.
        for (xmlNodePtr n = xmlFirstElementChild(root_el); n; n = xmlNextElementSibling(n)) {
            QCOMPARE(attribute(n, "sqnr"), QStringLiteral("4"));
            surnames << attribute(xmlFirstElementChild(xmlFirstElementChild(n)), "sur");
        }
        // The parser has turned the escaped ampersand and quotes back into the stored characters.
        // The records stand in the opposite order to that in which init inserts them.
        QCOMPARE(surnames, QStringList({ "Novák & \"syn\"", "Černá" }));
        // The tree can go now, because everything kept from it was copied into Qt strings.
        xmlFreeDoc(doc);
        // Only the second argument differs from the earlier successful call, and eldp.XML now
        // exists in the folder, so the writer must throw.
        QVERIFY_THROWS_EXCEPTION(kiv::xml::XmlRefused,
            kiv::social::write_eldp07_file(
                s, false, kiv::social::test::sample_employer(), QStringLiteral("4"), today));
        kiv::os::set_drive_c_root({});

        // With no record marked the build is not refused: it gives the declaration and an empty
        // RELDP element with a count of 0. The next init brings the marks back.
        s.exec(QStringLiteral("update reldp set priznak = 0"));
        const kiv::social::EldpFile none = kiv::social::build_eldp07_file(
            s, kiv::social::test::sample_employer(), QStringLiteral("1"), today);
        QCOMPARE(none.count, 0);
        QCOMPARE(none.bytes,
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RELDP version=\"2007.1\" "
                       "xmlns=\"http://schemas.cssz.cz/ELDP07\">\r\n</RELDP>"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("sqnr");
        // An SQL statement run on top of the rows from init, or empty when the sequence number
        // alone causes the refusal.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString sequence = kiv::social::sequence_refused;
        QTest::newRow("empty sequence number") << "" << QString() << sequence;
        QTest::newRow("sequence number 0") << "0" << QString() << sequence;
        QTest::newRow("sequence number not whole") << "2,5" << QString() << sequence;
        QTest::newRow("empty birth date")
            << "1"
            << "update kmen set datnar = '' where cprac = num(107)"
            << "Pracovník 107 nemá vyplněno datum narození, soubor nebyl vytvořen. Doplňte údaj "
               "a export opakujte.";
        // 62 stands for a code too short by one digit. The message names the employee, so the user
        // knows whose record to complete.
        QTest::newRow("office code of two digits")
            << "1"
            << "update reldp set kossz = '62' where cprac = num(103)"
            << "Pracovník 103 nemá tříčíselný kód OSSZ, soubor nebyl vytvořen. Doplňte údaj a "
               "export opakujte.";
    }
    void refusals()
    {
        QFETCH(QString, sqnr);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Session s = company->session();
        if (!change.isEmpty())
            s.exec(change);
        QTemporaryDir root;
        kiv::os::set_drive_c_root(root.path());
        try {
            kiv::social::write_eldp07_file(
                s, true, kiv::social::test::sample_employer(), sqnr, today);
            // Reached only when the write returned normally. The catch below takes XmlRefused
            // alone, so an error of another type does not pass for a refusal.
            QFAIL("not refused");
        } catch (const kiv::xml::XmlRefused& e) {
            QCOMPARE(e.message(), message);
        }
        // A refusal must come before anything is left on the disk, even when other records were in
        // order.
        QVERIFY(QDir(root.path()).entryList(QDir::Files).isEmpty());
        kiv::os::set_drive_c_root({});
    }

    void replace_question_names_the_file()
    {
        // The path is shown with the separators of the system, so the expected text is converted
        // the same way and the test holds on Windows too.
        QCOMPARE(kiv::social::replace_file_question(QStringLiteral("/home/u/eldp.XML")),
            QStringLiteral("Soubor ") + QDir::toNativeSeparators(QStringLiteral("/home/u/eldp.XML"))
                + QStringLiteral(" již existuje. Chcete jej přepsat?"));
    }

    // The fill of the 2007 form: its answers for every employee, row A open while the year
    // runs, and the flag of row A tested against the code the row ends up with.
    void fill_data()
    {
        QTest::addColumn<int>("cprac");
        QTest::addColumn<QDate>("left");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("toa");
        QTest::addColumn<int>("dina");
        const FixtureCompany::Roles r;
        // No leaving date and a day inside 2007: the last day stays empty and the days are 0.
        QTest::newRow("in the staff, the year running")
            << r.full_time << QDate() << QDate(2007, 6, 1) << QDate() << 0;
        // Once the year is over, the row closes on 31 December with all 365 days.
        QTest::newRow("in the staff, the year over")
            << r.full_time << QDate() << QDate(2008, 1, 10) << QDate(2007, 12, 31) << 365;
        // Both end days count: 31 + 28 + 31 + 30 = 120.
        QTest::newRow("left in the year")
            << r.left_staff << QDate(2007, 4, 30) << QDate(2007, 6, 1) << QDate(2007, 4, 30) << 120;
        // Taken back: the leaving date of an earlier year ends nothing in this one.
        QTest::newRow("in the staff, left in an earlier year")
            << r.full_time << QDate(2005, 3, 31) << QDate(2007, 6, 1) << QDate() << 0;
    }
    void fill()
    {
        QFETCH(int, cprac);
        QFETCH(QDate, left);
        QFETCH(QDate, today);
        QFETCH(QDate, toa);
        QFETCH(int, dina);
        Session s = company->session();
        // init does not set odchod, so the old value is kept here and put back at the end for the
        // tests that follow.
        const Value was
            = s.scalar(QStringLiteral("select odchod from kmen where cprac = ?"), { num(cprac) });
        s.exec(QStringLiteral("update kmen set odchod = ? where cprac = ?"), { left, num(cprac) });
        const kiv::social::Fill2007 answers { QStringLiteral("621"),
            QStringLiteral("OSSZ Hradec Králové"), QStringLiteral("A") };
        // An empty answer means that the flag A was not refused for this employee.
        QVERIFY(kiv::social::fill_record_2007(s, true, cprac, 2007, today, answers).isEmpty());
        // A column name cannot be bound as a parameter, so it is put into the text; only the
        // literals below are passed in.
        const auto field = [&](const char* name) {
            return s.scalar(
                QStringLiteral("select %1 from reldp where cprac = ?").arg(QLatin1String(name)),
                { num(cprac) });
        };
        QCOMPARE(field("toa").date(), toa);
        QCOMPARE(field("dina").integer(), dina);
        // The first day is 1 January in each data row, whether the last day is known or not.
        QCOMPARE(field("froa").date(), QDate(2007, 1, 1));
        QCOMPARE(field("stat").text(), QStringLiteral("CZ"));
        QCOMPARE(field("zmra").text(), QStringLiteral("A"));
        QCOMPARE(field("kossz").text(), QStringLiteral("621"));
        QCOMPARE(field("possz").text(), QStringLiteral("OSSZ Hradec Králové"));
        s.exec(QStringLiteral("update kmen set odchod = ? where cprac = ?"), { was, num(cprac) });
    }

    void fill_refusals()
    {
        Session s = company->session();
        const FixtureCompany::Roles r;
        // A code of two digits is refused before anything is filled.
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError,
            kiv::social::fill_record_2007(s, true, r.officer, 2007, today,
                { QStringLiteral("62"), QString(), QStringLiteral("A") }));
        // init makes no record for the officer, so a count of 0 proves that the refused call did
        // not create one.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp where cprac = ?"),
                      { num(r.officer) })
                     .integer(),
            0);
        // The officer's code is his own (the fill keeps it): "M" refuses the flag "A".
        s.exec(QStringLiteral("insert into reldp (cprac, coda) values (?, 'M++')"),
            { num(r.officer) });
        // An empty office code is accepted, unlike the two digits above. The fill of everybody
        // does not stop at a refused flag; it collects the refusals and returns them.
        const QList<kiv::social::FlagRefusal> refused = kiv::social::fill_all_2007(
            s, true, 2007, today, { QString(), QStringLiteral("OSSZ"), QStringLiteral("A") });
        QCOMPARE(refused, QList<kiv::social::FlagRefusal>({ { r.officer, first_refusal } }));
        // The officer's flag stays empty, since the refused A must not be stored.
        QCOMPARE(
            s.scalar(QStringLiteral("select zmra from reldp where cprac = ?"), { num(r.officer) })
                .text(),
            QString());
        // Everyone but the officer has the flag and the answers. The record of 999 must not be
        // filled either, or the count would be one higher.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp where zmra = 'A' and "
                                         "possz = 'OSSZ' and stat = 'CZ' and kossz = ''"))
                     .integer(),
            std::int64_t(company->employees().size() - 1));
    }

private:
    // Set in initTestCase, so the company is first built when the run starts, and freed together
    // with the test object.
    std::unique_ptr<FixtureCompany> company;
};

// Nothing here opens a window, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TstEldp07)
#include "tst_eldp07.moc"
