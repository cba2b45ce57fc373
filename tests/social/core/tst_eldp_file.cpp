/*
 * Checks the XML export of marked reldp records against a fixed text, byte for byte. One fixture
 * database is set up before the tests, with two records that belong in the export and two that do
 * not. The tests then build the bytes in memory, write them to disk below a temporary drive root,
 * read them back with libxml2, and provoke a refusal. They share that database and Qt Test runs
 * the slots in declaration order, so only the last test may spoil a name and clear the marks.
 */
#include "platform/os/drive_c.h"
#include "platform/text/codepage.h"
#include "platform/xml/xml_writer.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"
#include "tests/social/social_tables.h"
#include "tests/support/fixture_company.h"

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

// Passed in as the current date, so the cre attribute is 2008-01-25 on whatever day the test runs.
const QDate today(2008, 1, 25);

// The file of the two marked records below, as the administration reads it.
const char16_t* expected_text
    = u"<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
      "<RELDP id=\"12345678\" vs=\"99\" nam=\"Strojírna &amp; syn\" cit=\"Hradec Králové\" "
      "str=\"Gočárova\" num=\"5\" pnu=\"50002\">\r\n"
      " <reldp yer=\"2007\" typ=\"01\">\r\n"
      "  <client bno=\"7001011234\">\r\n"
      "  <name sur=\"Novák &amp; syn\" fir=\"Jan\" tit=\"\"/>\r\n"
      "  <adr cit=\"Hradec Králové\" str=\"Dlouhá\" num=\"12\" pos=\"Hradec Králové\" "
      "pnu=\"50002\"/>\r\n"
      "  <birth dat=\"1970-01-01\" nam=\"Nováková\" cit=\"Praha\"/>\r\n"
      "  </client>\r\n"
      "  <items coun=\"2\" sdex=\"10\" sinc=\"123457\">\r\n"
      "   <t1 row=\"1\" cod=\"0++\" fro=\"2007-01-01\" to=\"2007-12-31\" din=\"365\" "
      "inc=\"123457\" dex=\"10\"/>\r\n"
      "   <t2 row=\"1\" cod=\"M\" fro=\"2007-03-01\" to=\"2007-03-31\"/>\r\n"
      "  </items>\r\n"
      "  <comp nam=\"Strojírna &amp; syn\" id=\"12345678\" vs=\"99\" cre=\"2008-01-25\" "
      "fro=\"2000-01-01\">\r\n"
      "   <adr cit=\"Hradec Králové\" str=\"Gočárova\" num=\"5\" pnu=\"50002\"/>\r\n"
      "  </comp>\r\n"
      " </reldp>\r\n"
      " <reldp yer=\"2007\" typ=\"01\" dre=\"2008-01-20\">\r\n"
      "  <client bno=\"\">\r\n"
      "  <name sur=\"&lt;Černá&gt;\" fir=\"Eva &quot;Evka&quot;\" tit=\"\"/>\r\n"
      "  <adr cit=\"\" str=\"\" num=\"\" pos=\"\" pnu=\"\"/>\r\n"
      "  <birth nam=\"\" cit=\"\"/>\r\n"
      "  </client>\r\n"
      "  <items coun=\"1\" sinc=\"-11\">\r\n"
      "   <t1 row=\"3\" cod=\"X1\" m3=\"X\" inc=\"-11\"/>\r\n"
      "  </items>\r\n"
      "  <comp nam=\"Strojírna &amp; syn\" id=\"12345678\" vs=\"99\" cre=\"2008-01-25\">\r\n"
      "   <adr cit=\"Hradec Králové\" str=\"Gočárova\" num=\"5\" pnu=\"50002\"/>\r\n"
      "  </comp>\r\n"
      " </reldp>\r\n"
      "</RELDP>";

} // namespace

// The expected text above mirrors the rows written in initTestCase; a value changed in one place
// has to be changed in the other.
class TstEldpFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>(&declare, false);
        Session s = company->session();
        const FixtureCompany::Roles r;
        // The postcode goes in with a blank, '500 02', and is expected without it as 50002. The
        // nastup of 2000-01-01 becomes the fro of the comp element.
        s.exec(QStringLiteral("update kmen set r_cislo = '7001011234', trv_mesto = 'Hradec "
                              "Králové', trv_psc = '500 02', datnar = ?, rjmeno = 'Nováková', "
                              "m_nar = 'Praha', nastup = ? where cprac = ?"),
            { QDate(1970, 1, 1), QDate(2000, 1, 1), num(r.full_time) });
        // Shows how gaps come out: empty texts stay as empty attributes, such as bno and pnu,
        // while an empty datnar drops the dat attribute altogether. With a nastup of 2007-02-01
        // this record's comp has no fro.
        s.exec(QStringLiteral("update kmen set r_cislo = '', trv_mesto = '', trv_psc = '', "
                              "datnar = '', rjmeno = '', m_nar = '', nastup = ? where cprac = ?"),
            { QDate(2007, 2, 1), num(r.with_concurrent) });
        // The columns ending in a give t1 row 1. The inca of 123456.5 is rounded to 123457, in the
        // row as well as in the sum sinc. The t1 and the t2 row are both counted, so coun is 2.
        s.exec(QStringLiteral(
                   "insert into reldp (cprac, yar, typ, sur, fir, str, num, pos, coda, froa, toa, "
                   "dina, dexa, inca, cod1, fro1, to1, priznak) values (?, num(2007), '01', "
                   "'Novák & syn', 'Jan', 'Dlouhá', '12', 'Hradec Králové', '0++', ?, ?, "
                   "num(365), num(10), num('123456.5'), 'M', ?, ?, num(1))"),
            { num(r.full_time), QDate(2007, 1, 1), QDate(2007, 12, 31), QDate(2007, 3, 1),
                QDate(2007, 3, 31) });
        // Only the columns ending in c are filled, and the row keeps its number 3 although it is
        // the only one. The -10.5 is rounded away from zero to -11. Without a dex value sdex is
        // left out, not written as 0. The brackets and quotes in the names have to come out as
        // entities.
        s.exec(QStringLiteral("insert into reldp (cprac, yar, typ, dre, sur, fir, codc, m3c, "
                              "incc, priznak) values (?, num(2007), '01', ?, '<Černá>', "
                              "'Eva \"Evka\"', 'X1', 'X', num('-10.5'), num(1))"),
            { num(r.with_concurrent), QDate(2008, 1, 20) });
        // Not marked; marked but without an employee: both left out.
        s.exec(QStringLiteral("insert into reldp (cprac, yar, sur) values (?, num(2007), 'A')"),
            { num(r.fixed_term) });
        s.exec(QStringLiteral("insert into reldp (cprac, yar, sur, priznak) values (num(999), "
                              "num(2007), 'B', num(1))"));
    }

    void file_byte_for_byte()
    {
        Session s = company->session();
        QStringList progress;
        const kiv::social::EldpFile f = kiv::social::build_eldp_file(s,
            kiv::social::test::sample_employer(), today, [&](const QString& t) { progress << t; });
        // The literal is UTF-16 and the export is Windows-1250, so the text is encoded first. The
        // comparison also covers the CRLF line ends and their absence after the closing tag.
        const QByteArray expected
            = *kiv::text::encode(QString::fromUtf16(expected_text), kiv::text::cp1250);
        QCOMPARE(f.bytes, expected);
        QCOMPARE(f.count, 2);
        QCOMPARE(progress.first(), QStringLiteral(" Číslo pracovníka : 101"));
    }

    void written_atomically_and_parsed_back()
    {
        QTemporaryDir root;
        // Has to come before the first eldp_file_path() call, so that the older file and the new
        // one both land in the temporary directory.
        kiv::os::set_drive_c_root(root.path());
        Session s = company->session();
        QFile old(kiv::social::eldp_file_path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file, replaced");
        old.close();
        QCOMPARE(
            kiv::social::write_eldp_file(s, true, kiv::social::test::sample_employer(), today), 2);
        QCOMPARE(QFileInfo(kiv::social::eldp_file_path()).fileName(), QStringLiteral("eldp.XML"));
        // One name in the directory means that the older file was replaced and no helper file
        // stayed beside it.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList { "eldp.XML" });

        const QByteArray path = QFile::encodeName(kiv::social::eldp_file_path());
        // The parser decodes by the encoding named in the declaration and hands out UTF-8, hence
        // fromUtf8 below. XML_PARSE_NONET keeps it off the network.
        xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlNodePtr root_el = xmlDocGetRootElement(doc);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(root_el->name)), QByteArray("RELDP"));
        // xmlGetProp returns an allocated copy, which the caller has to release with xmlFree.
        xmlChar* nam = xmlGetProp(root_el, BAD_CAST "nam");
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(nam)),
            QStringLiteral("Strojírna & syn"));
        xmlFree(nam);
        int records = 0;
        // Steps over elements only; the line breaks and indents between the records are text nodes
        // and must not be counted.
        for (xmlNodePtr n = xmlFirstElementChild(root_el); n; n = xmlNextElementSibling(n))
            ++records;
        QCOMPARE(records, 2);
        xmlFreeDoc(doc);
        QVERIFY_THROWS_EXCEPTION(kiv::xml::XmlRefused,
            kiv::social::write_eldp_file(s, false, kiv::social::test::sample_employer(), today));
        kiv::os::set_drive_c_root({});
    }

    void nothing_marked_and_refusal()
    {
        Session s = company->session();
        const int e = FixtureCompany::Roles().full_time;
        // Windows-1250 has no Ω, so the build has to stop with a message naming the employee, the
        // field and the character.
        s.exec(QStringLiteral("update reldp set sur = 'Ωmega' where cprac = ?"), { num(e) });
        try {
            kiv::social::build_eldp_file(s, kiv::social::test::sample_employer(), today);
            QFAIL("no refusal");
        } catch (const kiv::xml::XmlRefused& x) {
            QVERIFY2(x.message().startsWith(QStringLiteral("Pracovník 101, pole sur: znak „Ω“")),
                qPrintable(x.message()));
        }
        // The print rows are not encoded, so the same Ω does not stop them. Their r_cislo comes
        // from kmen, as the reldp rows were inserted without one.
        const kiv::db::ResultSet print = kiv::social::eldp_print_rows(s);
        QCOMPARE(print.name(), QStringLiteral("C_TISK"));
        QCOMPARE(print.row_count(), 2);
        QCOMPARE(print.value(0, u"cprac").integer(), e);
        QCOMPARE(print.value(0, u"r_cislo").text(), QStringLiteral("7001011234"));
        QCOMPARE(print.value(1, u"codc").text(), QStringLiteral("X1"));
        s.exec(QStringLiteral("update reldp set priznak = 0"));
        QVERIFY(kiv::social::eldp_print_rows(s).is_empty());
        // The Ω is still stored, but the build succeeds because unmarked records are not written.
        // What remains is the root element with its opening and closing tags.
        const kiv::social::EldpFile f
            = kiv::social::build_eldp_file(s, kiv::social::test::sample_employer(), today);
        QCOMPARE(f.count, 0);
        QVERIFY(f.bytes.endsWith("pnu=\"50002\">\r\n</RELDP>"));
        QVERIFY(f.bytes.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<RELDP "));
    }

private:
    std::unique_ptr<FixtureCompany> company;
};

QTEST_GUILESS_MAIN(TstEldpFile)
#include "tst_eldp_file.moc"
