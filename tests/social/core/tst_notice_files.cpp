// The two notice files: byte for byte against the layouts' templates over two filled notices of
// the fixture company, written atomically to the root of drive C and read back by libxml2; the
// numbering of the start-of-employment notices; the code-page refusal naming the notice.
#include "platform/os/drive_c.h"
#include "platform/text/codepage.h"
#include "platform/xml/xml_writer.h"
#include "social/core/notice_files.h"
#include "social/core/reldp.h"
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
using kiv::testing::FixtureCompany;

namespace {

// Passed to the fixture company as its table declaration, so that the tables of the social module
// exist before a notice is filled.
void declare(kiv::db::ContainerDecl& kiv)
{
    kiv::social::add_social_tables(kiv);
}

// Wraps an integer as a decimal value, the form in which the statements below bind employee
// numbers.
Value num(int v)
{
    return Value(Decimal(v));
}

// The name holds an ampersand, so both files have to escape it. The state SK must come out as cni,
// while cnt in the same element stays CZ. The sickness-insurance file takes the address from here
// as well; the comp element of the other file carries just vs, id and nam.
kiv::social::NoticeEmployer employer()
{
    kiv::social::NoticeEmployer e;
    e.name = QStringLiteral("Strojírna & syn");
    e.ic = QStringLiteral("12345678");
    e.dic = QStringLiteral("CZ12345678");
    e.street = QStringLiteral("Gočárova");
    e.number = QStringLiteral("5");
    e.postcode = QStringLiteral("50002");
    e.town = QStringLiteral("Hradec Králové");
    e.vs = QStringLiteral("99");
    e.stat1 = QStringLiteral("SK"); // the IČ's own state, apart from the employer's
    e.okr = QStringLiteral("602");
    return e;
}

// A fixed day, written as dat="2007-06-15" in both files. With the system date the byte comparison
// would differ from one day to the next.
const QDate today(2007, 6, 15);

// The lines of an expected file, each ended in CR LF.
QString crlf_lines(std::initializer_list<const char16_t*> lines)
{
    QString out;
    // The last line gets its CR LF too, so the expected text ends in a line break after the
    // closing root tag. Splitting it at LF therefore leaves a CR on the lines and one empty string
    // at the end.
    for (const char16_t* l : lines)
        out += QString::fromUtf16(l) + QStringLiteral("\r\n");
    return out;
}

// clang-format off
// The employer as the sickness-insurance notices carry it, over two lines.
#define COMP_NEPO \
    uR"(  <comp vs="99" id="12345678")", \
    uR"( cni="SK" nam="Strojírna &amp; syn" str="Gočárova" num="5" pnu="50002" cit="Hradec Králové" cnt="CZ"/>)"

// First a fully completed notice, then a sparse one. druby 18000.5 comes out as ear 18001, rounded
// to a whole number, and 7.5 hours over 5 days as tim 37,50 with a decimal comma. The second
// notice has oprze set as well, but with act 1 no fro is written. fdr without a town and forin
// without a name shrink to empty elements. COMP_NEPO supplies two entries of the list, because the
// comp element breaks across two lines.
const QString expected_nepo = crlf_lines({
    uR"(<?xml version="1.0" encoding="Windows-1250"?>)",
    uR"(<PRIHL>)",
    uR"(<employee dep="602" act="3" fro="2007-05-01" dat="2007-06-15">)",
    uR"( <client bno="7001011234">)",
    uR"(   <name sur="Dvořák &amp; syn" ona="Starý" fir="Petr" tit="Ing."/>)",
    uR"(   <birth dat="1970-01-01" nam="Dvořáková" cit="Praha"/>)",
    uR"(   <stat mal="M" sta="2" cnt="CZ" chl="2"/>)",
    uR"(   <adr str="Hlavní" num="103" pnu="50002" cit="Hradec Králové" cnt="CZ"/>)",
    uR"(   <fdr str="Česká" num="7" pnu="60200" cit="Brno"/>)",
    uR"(  </client>)",
    COMP_NEPO,
    uR"(  <job fro="2005-01-01" rel="1" per="CZ" tim="40,00" day="5" ear="18001"/>)",
    uR"(  <forin nam="Allianz &quot;AT&quot;" str="Ring" num="1" pnu="1010" cit="Wien" cnt="AT" id="AT-55"/>)",
    uR"(  <pens typ="1" tak="2006-07-01"/>)",
    uR"( </employee>)",
    uR"(<employee dep="602" act="1" dat="2007-06-15">)",
    uR"( <client bno="8551011234">)",
    uR"(   <name sur="Marková" ona="" fir="Lenka" tit=""/>)",
    uR"(   <birth nam="" cit=""/>)",
    uR"(   <stat mal="Ž" sta="0" cnt="CZ" chl="0"/>)",
    uR"(   <adr str="Hlavní" num="110" pnu="50002" cit="Hradec Králové" cnt="CZ"/>)",
    uR"(   <fdr/>)",
    uR"(  </client>)",
    COMP_NEPO,
    uR"(  <job fro="2005-01-01" to="2007-04-30" rel="0" per="CZ" tim="37,50" day="5" ear="16000"/>)",
    uR"(  <forin/>)",
    uR"(  <pens/>)",
    uR"( </employee>)",
    uR"(</PRIHL>)",
});

#define COMP_ONZ uR"(  <comp vs="99" id="12345678" nam="Strojírna &amp; syn" />)"

// The same two notices in the other layout, numbered from 7. Missing values mostly stay as empty
// attributes here: the first job has to="", and the second pens has typ 0 and an empty tak. The
// foreign street Ring is written although its name is empty, while the stay street Krátká, which
// has no town, is blanked. A postal code loses its space, so 110 00 appears as 11000. This layout
// also has the cdr address, filled from the pre_ columns of kmen.
const QString expected_onz = crlf_lines({
    uR"(<?xml version="1.0" encoding="UTF-8"?>)",
    uR"(<ONZ version="2007.1" xmlns="http://schemas.cssz.cz/ONZ2007">)",
    uR"(<employee sqnr="7" dep="602" act="3" fro="2007-05-01" dat="2007-06-15" ver="1">)",
    uR"( <client bno="7001011234">)",
    uR"(   <name sur="Dvořák &amp; syn" ona="Starý" fir="Petr" tit="Ing."/>)",
    uR"(   <birth dat="1970-01-01" nam="Dvořáková" cit="Praha"/>)",
    uR"(   <stat mal="M" cnt="CZ" />)",
    uR"(   <adr str="Hlavní" num="103" pnu="50002" cit="Hradec Králové" cnt="CZ" pos="Hradec Králové"/>)",
    uR"(   <fdr str="Česká" num="7" pnu="60200" cit="Brno" pos="Brno"/>)",
    uR"(   <cdr str="Dlouhá" num="3" pnu="11000" cit="Praha 1" cnt="CZ" pos="Praha 1"/>)",
    uR"(  </client>)",
    COMP_ONZ,
    uR"(  <job fro="2005-01-01" to="" rel="1" per="CZ" sme="N" />)",
    uR"(  <forin nam="Allianz &quot;AT&quot;" str="Ring" num="1" pnu="1010" cit="Wien" cnt="AT" id="AT-55" cur="P" />)",
    uR"(  <pens typ="1" tak="2006-07-01"/>)",
    uR"( <insh cnr="111" />)",
    uR"( <inso nam="" />)",
    uR"( <insp nam="Úřad &amp; spol" />)",
    uR"( </employee>)",
    uR"(<employee sqnr="8" dep="602" act="1" dat="2007-06-15" ver="1">)",
    uR"( <client bno="8551011234">)",
    uR"(   <name sur="Marková" ona="" fir="Lenka" tit=""/>)",
    uR"(   <birth nam="" cit=""/>)",
    uR"(   <stat mal="Ž" cnt="CZ" />)",
    uR"(   <adr str="Hlavní" num="110" pnu="50002" cit="Hradec Králové" cnt="CZ" pos="Hradec Králové"/>)",
    uR"(   <fdr str="" num="" pnu="" cit="" pos=""/>)",
    uR"(   <cdr/>)",
    uR"(  </client>)",
    COMP_ONZ,
    uR"(  <job fro="2005-01-01" to="2007-04-30" rel="0" per="CZ" sme="N" />)",
    uR"(  <forin nam="" str="Ring" num="" pnu="" cit="" cnt="" id="" cur="" />)",
    uR"(  <pens typ="0" tak=""/>)",
    uR"( <insh cnr="" />)",
    uR"( <inso nam="" />)",
    uR"( <insp nam="" />)",
    uR"( </employee>)",
    uR"(</ONZ>)",
});
// clang-format on

QString attribute(xmlNodePtr node, const char* name)
{
    // xmlGetProp hands over an allocated copy, or null when the attribute is missing, so the text
    // is converted to a QString before the copy is freed. A missing attribute and an empty one
    // compare equal in the checks.
    xmlChar* v = xmlGetProp(node, BAD_CAST name);
    const QString text = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return text;
}

} // namespace

// The slots run in the order they are declared and share one database. A test that changes a
// notice therefore puts it back, so that exactly the notices of employees 103 and 110 stay chosen
// for the next one.
class TstNoticeFiles : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the kmen rows first, then the fills that take data from them, then the
    // values a user would add to the notice itself.
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>(&declare, false);
        Session s = company->session();
        const FixtureCompany::Roles r;
        // The surname, birth data and pre_ address are not set by the later nepo updates, so what
        // the expected files show of them starts here. The surname column also carries the title
        // after a comma: "Dvořák & syn,Ing." is split into sur and tit.
        s.exec(QStringLiteral(
                   "update kmen set prijmeni = 'Dvořák & syn,Ing.', pohl = num(1), stav = num(2), "
                   "r_cislo = '7001011234', datnar = ?, rjmeno = 'Dvořáková', m_nar = 'Praha', "
                   "datpridu = ?, pre_ulice = 'Dlouhá', pre_cpop = '3', pre_mesto = 'Praha 1', "
                   "pre_psc = '110 00' where cprac = ?"),
            { QDate(1970, 1, 1), QDate(2006, 7, 1), num(r.fixed_term) });
        // 7.5 hours a day give the weekly 37,50 of the second notice, a value with a fraction,
        // next to the 40,00 of the first.
        s.exec(QStringLiteral("update kmen set r_cislo = '8551011234', denuvaz = num('7.5') "
                              "where cprac = ?"),
            { num(r.left_staff) });
        // Both notices filled as the start of employment; the fill of the sickness notices is
        // the same apart from the fields of that notice.
        kiv::social::fill_notice(s, true, r.fixed_term, QStringLiteral("N"));
        kiv::social::fill_notice(s, true, r.left_staff, QStringLiteral("N"));
        // What the user completes on the screen.
        s.exec(QStringLiteral(
                   "update nepo set akce = num(3), oprze = ?, dalsur = 'Starý', druhvc = '1', "
                   "druby = num('18000.5'), duchod = '1', ulice2 = 'Česká', cp2 = '7', "
                   "psc2 = '60200', obec2 = 'Brno', posta2 = 'Brno', cpjmeno = 'Allianz \"AT\"', "
                   "cpulice = 'Ring', cpcp = '1', cpobec = 'Wien', cppsc = '1010', "
                   "cpstat = 'AT', cpcislo = 'AT-55', spec = 'P', kzp = '111', "
                   "poj2 = 'Úřad & spol', priznak = '1' where cprac = ?"),
            { QDate(2007, 5, 1), num(r.fixed_term) });
        // A stay street without a town, a foreign street without a name: neither is written.
        s.exec(QStringLiteral("update nepo set akce = num(1), oprze = ?, ulice2 = 'Krátká', "
                              "cpulice = 'Ring', priznak = '1' where cprac = ?"),
            { QDate(2007, 6, 1), num(r.left_staff) });
        // Not chosen; chosen but without an employee: both left out.
        kiv::social::fill_notice(s, true, r.full_time, QStringLiteral("N"));
        // There is no employee 999, so this chosen row must not raise the count. With it the files
        // still hold two notices.
        s.exec(
            QStringLiteral("insert into nepo (cprac, sur, priznak) values (num(999), 'B', '1')"));
    }

    // Compares the content twice: as decoded lines, which point to the differing line, and then as
    // raw bytes, which is the actual requirement.
    void nepo_file_byte_for_byte()
    {
        Session s = company->session();
        const kiv::social::NoticeFile f = kiv::social::build_nepo_file(s, employer(), today);
        QCOMPARE(f.count, 2);
        // encode returns an optional that is dereferenced unchecked, so the expected text may hold
        // just characters that code page 1250 has.
        const QByteArray expected = *kiv::text::encode(expected_nepo, kiv::text::cp1250);
        // Line by line first, for a readable difference.
        QCOMPARE(kiv::text::decode(f.bytes, kiv::text::cp1250).value_or(QString()).split(u'\n'),
            expected_nepo.split(u'\n'));
        QCOMPARE(f.bytes, expected);
    }

    // Starts the numbering at 7, which gives sqnr 7 and 8 in the expected text.
    void onz_file_byte_for_byte()
    {
        Session s = company->session();
        const kiv::social::NoticeFile f = kiv::social::build_onz_file(s, employer(), today, 7);
        QCOMPARE(f.count, 2);
        QCOMPARE(QString::fromUtf8(f.bytes).split(u'\n'), expected_onz.split(u'\n'));
        // Decoding from UTF-8 replaces malformed sequences, so the comparison of lines above
        // cannot stand in for this one of the bytes.
        QCOMPARE(f.bytes, expected_onz.toUtf8());
    }

    void onz_numbering_from_the_chosen_start_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("one") << 1;
        QTest::newRow("forty") << 40;
    }

    // Chooses a third notice, that of employee 101, for the time of the build. The numbers must
    // run on without a gap from the given start, so 40 yields 40, 41 and 42.
    void onz_numbering_from_the_chosen_start()
    {
        QFETCH(int, start);
        Session s = company->session();
        s.exec(QStringLiteral("update nepo set priznak = '1' where cprac = num(101)"));
        const kiv::social::NoticeFile f = kiv::social::build_onz_file(s, employer(), today, start);
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the later tests would then find three chosen notices.
        s.exec(QStringLiteral("update nepo set priznak = '0' where cprac = num(101)"));
        QCOMPARE(f.count, 3);
        // Parsed from memory, with network access forbidden to the parser. The name given here
        // serves libxml2 as the document's base address; no such file is read.
        xmlDocPtr doc = xmlReadMemory(
            f.bytes.constData(), int(f.bytes.size()), "onz.xml", nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        QStringList numbers, who;
        // The children of the root are the employee elements, and the first child element of an
        // employee is its client, which holds the birth number.
        for (xmlNodePtr n = xmlFirstElementChild(xmlDocGetRootElement(doc)); n;
             n = xmlNextElementSibling(n)) {
            numbers << attribute(n, "sqnr");
            who << attribute(xmlFirstElementChild(n), "bno");
        }
        // Both lists hold copies by now, so the document can go before the checks, where a failure
        // would skip the freeing.
        xmlFreeDoc(doc);
        QCOMPARE(numbers,
            QStringList({ QString::number(start), QString::number(start + 1),
                QString::number(start + 2) }));
        // The birth number is that of employee 103, between 101 and 110. The notices are thus
        // numbered in the order of the employee numbers, not in the order they were filled.
        QCOMPARE(who.at(1), QStringLiteral("7001011234"));
    }

    // Writes both files to a temporary folder standing in for drive C and reads them with an
    // independent parser, which checks the declared encoding, the escaping and the namespace
    // together.
    void written_atomically_and_parsed_back()
    {
        QTemporaryDir root;
        // Has to come before the first file path is asked for, as the paths follow this root.
        kiv::os::set_drive_c_root(root.path());
        Session s = company->session();
        // An older file under the same name makes the write a replacement rather than a creation.
        QFile old(kiv::social::nepo_file_path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file, replaced");
        old.close();
        QCOMPARE(kiv::social::write_nepo_file(s, true, employer(), today), 2);
        QCOMPARE(kiv::social::write_onz_file(s, true, employer(), today, 1), 2);
        // Exactly these two names, so the atomic write has left no temporary file behind.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files),
            QStringList({ QStringLiteral("nepo.XML"), QStringLiteral("onz.XML") }));

        // libxml2 takes the file name as bytes, hence the conversion to the system's file name
        // encoding.
        const QByteArray nepo = QFile::encodeName(kiv::social::nepo_file_path());
        xmlDocPtr doc = xmlReadFile(nepo.constData(), nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlNodePtr prihl = xmlDocGetRootElement(doc);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(prihl->name)), QByteArray("PRIHL"));
        xmlNodePtr first = xmlFirstElementChild(prihl);
        xmlNodePtr name = xmlFirstElementChild(xmlFirstElementChild(first));
        // The parser converts from Windows-1250 and resolves the escapes, so the plain ampersand
        // and the accented letters must come back as typed.
        QCOMPARE(attribute(name, "sur"), QStringLiteral("Dvořák & syn"));
        xmlNodePtr comp = xmlNextElementSibling(xmlFirstElementChild(first));
        QCOMPARE(attribute(comp, "cni"), QStringLiteral("SK"));
        QCOMPARE(attribute(comp, "nam"), QStringLiteral("Strojírna & syn"));
        xmlFreeDoc(doc);

        const QByteArray onz = QFile::encodeName(kiv::social::onz_file_path());
        doc = xmlReadFile(onz.constData(), nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlNodePtr root_el = xmlDocGetRootElement(doc);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(root_el->name)), QByteArray("ONZ"));
        // Set by the parser when it has recognised the declaration as the element's namespace;
        // without this check the next line would go through a null pointer.
        QVERIFY(root_el->ns);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(root_el->ns->href)),
            QByteArray(kiv::social::onz_namespace));
        QCOMPARE(attribute(xmlFirstElementChild(root_el), "sqnr"), QStringLiteral("1"));
        xmlFreeDoc(doc);

        // With false as the second argument both writers refuse with an exception, although there
        // are chosen notices to write.
        QVERIFY_THROWS_EXCEPTION(
            kiv::xml::XmlRefused, kiv::social::write_nepo_file(s, false, employer(), today));
        QVERIFY_THROWS_EXCEPTION(
            kiv::xml::XmlRefused, kiv::social::write_onz_file(s, false, employer(), today, 1));
        kiv::os::set_drive_c_root({});
    }

    // The Greek letter does not exist in code page 1250 but does in UTF-8, so the same notice
    // stops one file and passes into the other.
    void character_outside_the_code_page_refuses_the_notice_file()
    {
        QTemporaryDir root;
        kiv::os::set_drive_c_root(root.path());
        Session s = company->session();
        s.exec(QStringLiteral("update nepo set dalsur = 'Ωmega' where cprac = num(110)"));
        // Caught by hand because the message itself is checked: it has to name the employee, the
        // attribute of the file and the character.
        try {
            kiv::social::write_nepo_file(s, true, employer(), today);
            QFAIL("no refusal");
        } catch (const kiv::xml::XmlRefused& x) {
            QVERIFY2(x.message().startsWith(QStringLiteral("Pracovník 110, pole ona: znak „Ω“")),
                qPrintable(x.message()));
        }
        // The temporary folder is new, so a file found here could come from nothing but the
        // refused write.
        QVERIFY(!QFile::exists(kiv::social::nepo_file_path()));
        // The start-of-employment file is UTF-8 and holds it.
        QCOMPARE(kiv::social::write_onz_file(s, true, employer(), today, 1), 2);
        // Back to the empty value that both expected files show as ona="" for this employee.
        s.exec(QStringLiteral("update nepo set dalsur = '' where cprac = num(110)"));
        kiv::os::set_drive_c_root({});
    }

    // An empty choice still gives a complete document: the declaration and the root element,
    // opened and closed on lines of their own, with a count of 0.
    void nothing_chosen()
    {
        Session s = company->session();
        s.exec(QStringLiteral("update nepo set priznak = '0' where cprac in (num(103), num(110))"));
        const kiv::social::NoticeFile nepo = kiv::social::build_nepo_file(s, employer(), today);
        QCOMPARE(nepo.count, 0);
        QCOMPARE(nepo.bytes,
            QByteArray(
                "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<PRIHL>\r\n</PRIHL>\r\n"));
        const kiv::social::NoticeFile onz = kiv::social::build_onz_file(s, employer(), today, 1);
        QCOMPARE(onz.bytes,
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ONZ version=\"2007.1\" "
                       "xmlns=\"http://schemas.cssz.cz/ONZ2007\">\r\n</ONZ>\r\n"));
        // Chooses the same two notices again, so the test leaves the data as it found them.
        s.exec(QStringLiteral("update nepo set priznak = '1' where cprac in (num(103), num(110))"));
    }

private:
    std::unique_ptr<FixtureCompany> company;
};

// Runs the tests with a core application and no windows, which is enough as no form is opened
// here.
QTEST_GUILESS_MAIN(TstNoticeFiles)
#include "tst_notice_files.moc"
