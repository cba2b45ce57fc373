/*
 * Turns the marked rows of `reldp`, joined with their employees, into one XML document in memory
 * and then saves it in one step. Both builders query through marked_records and hand build_file
 * two callbacks, one for the root's attributes and one for each record. Its loop wraps the current
 * row in a Record, from which the write functions read fields while they add elements to the
 * shared XmlWriter. The calls must follow document order: start, attributes, children, end. The
 * functions that save test the right first, then build, then save; refusals are thrown as
 * XmlRefused, so a refused build never reaches the save.
 */
#include "social/core/eldp_file.h"

#include "personnel/core/rights.h"
#include "platform/db/result_set.h"
#include "platform/export/file_output.h"
#include "platform/os/drive_c.h"
#include "platform/xml/xml_writer.h"
#include "social/core/eldp07.h"

#include <QDir>

namespace kiv::social {

using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::xml::XmlWriter;

Employer read_employer(const kiv::personnel::Settings& settings, const QString& name)
{
    Employer e;
    e.name = name.trimmed();
    // The names of the settings fields do not tell their content here: the identification is read
    // from `posta` of `row_p1` and the variable symbol from its `ulice`.
    e.ic = settings.row_p1.posta.trimmed();
    e.vs = settings.row_p1.ulice.trimmed();
    e.street = settings.row_vo.ulice.trimmed();
    e.number = settings.row_vo.popc.trimmed();
    // "posta" holds the postcode "NNN NN" followed by the town.
    const QString posta = settings.row_vo.posta.trimmed();
    // The split is by position, which is why `posta` is trimmed first. From "500 02 Town" the
    // first six characters give "50002", and the rest, trimmed, gives "Town".
    e.postcode = postcode_digits(posta.left(6));
    e.town = posta.mid(6).trimmed();
    return e;
}

// Joins positions 0 to 2 with 4 and 5 and drops position 3 without looking at it, so the value
// must be stored with its blank there. A shorter or empty text gives a shorter or empty result,
// not an error.
QString postcode_digits(const QString& stored)
{
    return stored.mid(0, 3) + stored.mid(4, 2);
}

namespace {

// An invalid date gives an empty text, so a caller that must leave the attribute out has to test
// the date first.
QString date_text(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// One row of the result set together with the writer its attributes go to. It holds references
// only, so the writer and the rows must outlive it; build_file makes one for the length of each
// callback.
class Record
{
public:
    Record(XmlWriter& w, const ResultSet& r, int row)
        : w_(w)
        , r_(r)
        , row_(row)
    {
    }
    QString text(const char* f) const
    {
        return r_.value(row_, QString::fromLatin1(f)).text().trimmed();
    }
    // Untrimmed, for values in which the position or number of blanks counts: codes, flags and
    // postcodes.
    QString raw(const char* f) const { return r_.value(row_, QString::fromLatin1(f)).text(); }
    QDate date(const char* f) const { return r_.value(row_, QString::fromLatin1(f)).date(); }
    Decimal number(const char* f) const { return r_.value(row_, QString::fromLatin1(f)).number(); }
    bool blank(const char* f) const { return text(f).isEmpty(); }

    // The attribute only when the date is there: an empty date is left out.
    void date_attr(const char* name, const char* f) const
    {
        if (date(f).isValid())
            w_.attribute(name, date_text(date(f)));
    }
    void number_attr(const char* name, Decimal n, bool when_not_zero = true) const
    {
        // Zero is tested before rounding: an exact 0 is left out, while 0.4 is still written, as
        // "0".
        if (!when_not_zero || !n.is_zero())
            w_.attribute(name, QString::number(n.round_half_away(0).whole()));
    }

private:
    XmlWriter& w_;
    const ResultSet& r_;
    int row_;
};

// Adds the fields `base`a, `base`b and `base`c in the decimal's integer units, so nothing is
// rounded on the way. Rounding comes once, in number_attr: three rows of 10.4 are written as 10
// each, but their sum 31.2 as 31.
Decimal sum3(const Record& r, const char* base)
{
    std::int64_t u = 0;
    for (const char* suffix : { "a", "b", "c" })
        u += r.number((QByteArray(base) + suffix).constData()).units();
    return Decimal::from_units(u);
}

// A code of three characters as stored (the blanks the code holds are part of it).
QString code3(const QString& stored)
{
    // Pads and cuts: "AB" becomes "AB " and a fourth character is dropped.
    return stored.leftJustified(3, u' ', true);
}

// The two layouts of the file share the person and the period rows; the 2007 layout adds the
// record's office and the rows' small-scale flags and leaves out the excluded periods and the
// employer's address.
enum class Layout { older, form2007 };

void write_person(XmlWriter& w, const Record& r, Layout layout)
{
    w.line(2);
    // "client" stays open around "name", "adr" and "birth"; the last end() of this function closes
    // it.
    w.start("client");
    w.attribute("bno", r.text("r_cislo"));
    w.line(2);
    w.start("name");
    w.attribute("sur", r.text("sur"));
    w.attribute("fir", r.text("fir"));
    w.attribute("tit", r.text("tit"));
    w.end();
    w.line(2);
    w.start("adr");
    w.attribute("cit", r.text("trv_mesto"));
    w.attribute("str", r.text("str"));
    w.attribute("num", r.text("num"));
    w.attribute("pos", r.text("pos"));
    // Read raw because postcode_digits counts positions.
    w.attribute("pnu", postcode_digits(r.raw("trv_psc")));
    if (layout == Layout::form2007)
        w.attribute("cnt", r.text("stat"));
    w.end();
    w.line(2);
    w.start("birth");
    r.date_attr("dat", "datnar");
    w.attribute("nam", r.text("rjmeno"));
    w.attribute("cit", r.text("m_nar"));
    w.end();
    w.line(2);
    w.end();
}

void write_items(XmlWriter& w, const Record& r, Layout layout)
{
    struct PeriodRow
    {
        const char* suffix;
        const char* number;
    };
    const PeriodRow rows[] = { { "a", "1" }, { "b", "2" }, { "c", "3" } };
    // Builds a field name such as "coda". The result owns its text, so constData() of an unnamed
    // result is good only within the same full expression; names needed longer are kept in a
    // local.
    const auto f = [](const char* base, const char* suffix) { return QByteArray(base) + suffix; };
    const bool with_excluded = layout == Layout::older;
    // "coun" counts the elements written.
    int count = 0;
    // The count goes into the start tag, before the elements exist, so the tests here must stay
    // the same as those that skip rows in the loops below.
    for (const PeriodRow& p : rows)
        count += r.blank(f("cod", p.suffix).constData()) ? 0 : 1;
    if (with_excluded) {
        count += r.blank("cod1") ? 0 : 1;
        count += r.blank("cod2") ? 0 : 1;
    }

    w.line(2);
    w.start("items");
    w.attribute("coun", QString::number(count));
    // The totals are taken from all three rows, whether or not a row has a code.
    r.number_attr("sdex", sum3(r, "dex"));
    r.number_attr("sinc", sum3(r, "inc"));
    r.number_attr("sdar", sum3(r, "dar"));
    for (const PeriodRow& p : rows) {
        const QByteArray cod = f("cod", p.suffix);
        // The code decides whether a row exists in the file: without one its dates, marks and
        // amounts are not written.
        if (r.blank(cod.constData()))
            continue;
        w.line(3);
        w.start("t1");
        w.attribute("row", QString::fromLatin1(p.number));
        // Rows a and b write the code at its full three characters, row c writes it trimmed: "1+"
        // goes out as "1+ " from row a and as "1+" from row c.
        w.attribute("cod",
            *p.suffix == 'c' ? r.raw(cod.constData()).trimmed() : code3(r.raw(cod.constData())));
        // Exactly one character: an empty flag is written as a single blank.
        if (layout == Layout::form2007)
            w.attribute("sre", r.raw(f("zmr", p.suffix).constData()).leftJustified(1, u' ', true));
        const QByteArray fro = f("fro", p.suffix);
        // The start date governs the whole period: without it neither the end date nor the number
        // of days is written.
        if (r.date(fro.constData()).isValid()) {
            r.date_attr("fro", fro.constData());
            r.date_attr("to", f("to", p.suffix).constData());
            r.number_attr("din", r.number(f("din", p.suffix).constData()));
        }
        for (int m = 1; m <= 13; ++m) {
            // The field name carries the row, the attribute does not: `m13b` is written as "m13"
            // of row 2.
            const QByteArray mark = "m" + QByteArray::number(m) + p.suffix;
            if (!r.blank(mark.constData()))
                w.attribute(("m" + QByteArray::number(m)).constData(), r.text(mark.constData()));
        }
        r.number_attr("inc", r.number(f("inc", p.suffix).constData()));
        r.number_attr("dex", r.number(f("dex", p.suffix).constData()));
        r.number_attr("dar", r.number(f("dar", p.suffix).constData()));
        w.end();
    }
    for (const char* n : { "1", "2" }) {
        const QByteArray cod = QByteArray("cod") + n;
        // The excluded periods belong to the older layout only, and `with_excluded` also guards
        // their share of the count above.
        if (!with_excluded || r.blank(cod.constData()))
            continue;
        w.line(3);
        w.start("t2");
        w.attribute("row", QString::fromLatin1(n));
        w.attribute("cod", r.raw(cod.constData()).trimmed());
        r.date_attr("fro", (QByteArray("fro") + n).constData());
        r.date_attr("to", (QByteArray("to") + n).constData());
        w.end();
    }
    w.line(2);
    w.end();
}

// The start tag of "comp": the employer and, for an employee who entered before the record's
// year, his date of entry.
void start_company(XmlWriter& w, const Record& r, const Employer& emp, QDate today)
{
    // Leaves "comp" open so that the caller can add a child; each caller must close it with its
    // own end().
    w.line(2);
    w.start("comp");
    w.attribute("nam", emp.name);
    w.attribute("id", emp.ic);
    w.attribute("vs", emp.vs);
    w.attribute("cre", date_text(today));
    const QDate entered = r.date("nastup");
    // Compares years only: for a record of 2007 an entry on 2005-03-01 is written, one on
    // 2007-02-01 is not.
    if (entered.isValid() && entered.year() < r.number("yar").whole())
        w.attribute("fro", date_text(entered));
}

QString year_text(const Record& r)
{
    return QString::number(r.number("yar").round_half_away(0).whole());
}

// The kind of record: two characters as stored.
QString kind_text(const Record& r)
{
    return r.raw("typ").leftJustified(2, u' ', true);
}

// Nests "client", "items" and "comp" in one "reldp". Here "comp" gets the employer's address as a
// child before it is closed.
void write_record(XmlWriter& w, const Record& r, const Employer& emp, QDate today)
{
    w.line(1);
    w.start("reldp");
    w.attribute("yer", year_text(r));
    w.attribute("typ", kind_text(r));
    r.date_attr("dre", "dre");
    write_person(w, r, Layout::older);
    write_items(w, r, Layout::older);
    start_company(w, r, emp, today);
    w.line(3);
    w.start("adr");
    w.attribute("cit", emp.town);
    w.attribute("str", emp.street);
    w.attribute("num", emp.number);
    w.attribute("pnu", emp.postcode);
    w.end();
    w.line(2);
    w.end();
    w.line(1);
    w.end();
}

void write_record_2007(
    XmlWriter& w, const Record& r, const Employer& emp, const QString& sqnr, QDate today)
{
    w.line(0);
    w.start("eldp07");
    w.attribute("sqnr", sqnr);
    w.attribute("yer", year_text(r));
    w.attribute("typ", kind_text(r));
    // Unlike date_attr, this writes the attribute even without a date, then with an empty value.
    w.attribute("dre", r.date("dre").isValid() ? date_text(r.date("dre")) : QString());
    w.attribute("tco", QString());
    w.attribute("dep", r.text("kossz"));
    w.attribute("nam", r.text("possz"));
    write_person(w, r, Layout::form2007);
    write_items(w, r, Layout::form2007);
    start_company(w, r, emp, today);
    // "comp" has no child here; the line before its end tag makes it end with the tag.
    w.line(2);
    w.end();
    w.line(1);
    w.end();
}

// The marked records whose employee exists, in the order of the employee number, with the
// employee's values the file writes.
ResultSet marked_records(kiv::db::Session& session)
{
    // The inner join is what drops records whose employee is gone. `_recno` settles the order when
    // one employee has several marked records, so repeated exports list them alike.
    return session.query(QStringLiteral(
        "select r.*, k.r_cislo, k.trv_mesto, k.trv_psc, k.datnar, k.rjmeno, k.m_nar, k.nastup "
        "from reldp r join kmen k on k.cprac = r.cprac where r.priznak = num(1) "
        "order by r.cprac, r._recno"));
}

// Names the employee both for the writer and in the refusals of the 2007 layout, as "Pracovník
// 12".
QString record_name(const ResultSet& rows, int i)
{
    return QStringLiteral("Pracovník ") + QString::number(rows.value(i, u"cprac").integer());
}

} // namespace

namespace {

// The whole file: the declaration, the root element with its attributes (`root`), one element
// per marked record (`record`, after the writer was told whose it is), the root's end tag.
EldpFile build_file(const ResultSet& rows, const char* encoding,
    const std::function<void(XmlWriter&)>& root,
    const std::function<void(XmlWriter&, const Record&, int row)>& record)
{
    XmlWriter w(encoding);
    w.declaration();
    w.line(0);
    w.start("RELDP");
    // Has to run before the first record, while the root's start tag can still take attributes.
    root(w);
    EldpFile file;
    for (int i = 0; i < rows.row_count(); ++i) {
        // Set before any value of the row is written, so that a text the encoding cannot hold is
        // reported with this employee's name.
        w.set_record(record_name(rows, i));
        record(w, Record(w, rows, i), i);
        ++file.count;
    }
    // What follows belongs to no employee, so the name is cleared.
    w.set_record({});
    w.line(0);
    w.end();
    file.bytes = w.finish();
    return file;
}

} // namespace

EldpFile build_eldp_file(kiv::db::Session& session, const Employer& employer, QDate today,
    const ExportProgress& progress)
{
    // With nothing marked the result is a root without records and a count of 0, not a refusal.
    const ResultSet rows = marked_records(session);
    return build_file(
        rows, "Windows-1250",
        [&](XmlWriter& w) {
            w.attribute("id", employer.ic);
            w.attribute("vs", employer.vs);
            w.attribute("nam", employer.name);
            w.attribute("cit", employer.town);
            w.attribute("str", employer.street);
            w.attribute("num", employer.number);
            w.attribute("pnu", employer.postcode);
        },
        [&](XmlWriter& w, const Record& r, int i) {
            // `progress` is empty by default, and calling an empty std::function throws.
            if (progress)
                progress(QStringLiteral(" Číslo pracovníka : ")
                    + QString::number(rows.value(i, u"cprac").integer()));
            write_record(w, r, employer, today);
        });
}

// Uses the same selection and order as marked_records, so the prints and the file cover the same
// records; a change to the condition in one query is needed in the other too.
ResultSet eldp_print_rows(kiv::db::Session& session)
{
    ResultSet rows = session.query(
        QStringLiteral("select r.*, k.datnar, k.r_cislo, k.rjmeno, k.trv_mesto, k.trv_psc, k.m_nar "
                       "from reldp r join kmen k on k.cprac = r.cprac where r.priznak = num(1) "
                       "order by r.cprac, r._recno"));
    rows.set_name(QStringLiteral("C_TISK"));
    return rows;
}

QString eldp_file_path()
{
    return kiv::os::drive_c_file(QStringLiteral("eldp.XML"));
}

namespace {

void require_file_right(bool gloprkiv)
{
    if (!gloprkiv)
        throw kiv::xml::XmlRefused(QString::fromUtf16(kiv::personnel::no_right_text));
}

// save_atomically reports failure as a text, empty on success. It is turned into an exception here
// so that callers handle one kind of refusal, and the count is returned only for a file that was
// saved.
int save_file(const EldpFile& file)
{
    const QString failure = kiv::exportkit::save_atomically(eldp_file_path(), file.bytes);
    if (!failure.isEmpty())
        throw kiv::xml::XmlRefused(failure);
    return file.count;
}

} // namespace

int write_eldp_file(kiv::db::Session& session, bool gloprkiv, const Employer& employer, QDate today,
    const ExportProgress& progress)
{
    // Tested before the query, so without the right nothing is read or written.
    require_file_right(gloprkiv);
    return save_file(build_eldp_file(session, employer, today, progress));
}

EldpFile build_eldp07_file(
    kiv::db::Session& session, const Employer& employer, const QString& sqnr, QDate today)
{
    if (!sequence_number_ok(sqnr))
        throw kiv::xml::XmlRefused(sequence_refused);
    const ResultSet rows = marked_records(session);
    // What the administration refuses is refused here, before anything is written.
    for (int i = 0; i < rows.row_count(); ++i) {
        // One reason is given per record, the birth date first. All rows are checked in employee
        // order, and the first that fails ends the export for everyone.
        const QString why = !rows.value(i, u"datnar").date().isValid()
            ? QStringLiteral("nemá vyplněno datum narození")
            : !district_code_ok(rows.value(i, u"kossz").text().trimmed())
            ? QStringLiteral("nemá tříčíselný kód OSSZ")
            : QString();
        if (!why.isEmpty())
            throw kiv::xml::XmlRefused(record_name(rows, i) + QStringLiteral(" ") + why
                + QStringLiteral(", soubor nebyl vytvořen. Doplňte údaj a export opakujte."));
    }
    return build_file(
        rows, "UTF-8",
        [](XmlWriter& w) {
            w.attribute("version", eldp07_version);
            // A default namespace on the root covers the unprefixed elements inside it, so the
            // records need not repeat it.
            w.attribute("xmlns", eldp07_namespace);
        },
        [&](XmlWriter& w, const Record& r, int) {
            // sequence_number_ok allows blanks around the number, so they are removed here: " 3 "
            // is written as "3".
            write_record_2007(w, r, employer, sqnr.trimmed(), today);
        });
}

int write_eldp07_file(kiv::db::Session& session, bool gloprkiv, const Employer& employer,
    const QString& sqnr, QDate today)
{
    require_file_right(gloprkiv);
    return save_file(build_eldp07_file(session, employer, sqnr, today));
}

QString replace_file_question(const QString& path)
{
    return QStringLiteral("Soubor ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" již existuje. Chcete jej přepsat?");
}

} // namespace kiv::social
