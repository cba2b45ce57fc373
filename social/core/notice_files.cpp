/*
 * Turns the chosen notices into two XML files for the administration, `PRIHL` and `ONZ`. One query
 * joins `nepo` with the employee master, a small row reader gives each value in the form an
 * attribute needs, and a writer function per format lays out one `employee` element for each row.
 * The build functions return the bytes and the number of notices; the write functions check the
 * right first, then build, then save. The two formats treat missing values differently: the first
 * mostly leaves attributes out, the second often writes them empty.
 */
#include "social/core/notice_files.h"

#include "personnel/core/rights.h"
#include "platform/db/result_set.h"
#include "platform/export/file_output.h"
#include "platform/os/drive_c.h"
#include "platform/xml/xml_writer.h"
#include "social/core/eldp_file.h"

#include <optional>

namespace kiv::social {

using kiv::db::ResultSet;
using kiv::xml::XmlWriter;

namespace {

// One attribute; no value leaves it out.
struct Attr
{
    const char* name;
    // No value and an empty text are different: an empty `tit` is still written as `tit=""`, while
    // `nullopt` drops the attribute altogether.
    std::optional<QString> value;
};

enum class Close { slash, blank_slash }; // "/>" or " />"

// One line holding an empty element.
void element(XmlWriter& w, int indent, const char* name, std::initializer_list<Attr> attrs,
    Close close = Close::slash)
{
    w.line(indent);
    w.start(name);
    for (const Attr& a : attrs)
        if (a.value)
            w.attribute(a.name, *a.value);
    if (close == Close::blank_slash)
        w.end_spaced();
    else
        w.end();
}

// Callers test the date first, since Qt formats an invalid date as an empty string and that would
// hide the choice between leaving out and writing empty.
QString iso(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A date attribute that an empty date leaves out.
std::optional<QString> date_or_none(const QDate& d)
{
    return d.isValid() ? std::optional<QString>(iso(d)) : std::nullopt;
}

// A date attribute that is always written: an empty date gives an empty value.
QString date_or_empty(const QDate& d)
{
    return d.isValid() ? iso(d) : QString();
}

// One chosen notice with its employee's values. Stored texts keep no trailing blanks, so "as
// stored" and "without trailing blanks" are one reading.
class Notice
{
public:
    // Only a reference to the rows is kept, so the result set must outlive the reader. The build
    // functions make each reader as a temporary while their rows are still in scope.
    Notice(const ResultSet& r, int row)
        : r_(r)
        , row_(row)
    {
    }
    QString text(const char* f) const { return value(f).text(); }
    QString trimmed(const char* f) const { return text(f).trimmed(); }
    bool blank(const char* f) const { return trimmed(f).isEmpty(); }
    QDate date(const char* f) const { return value(f).date(); }
    kiv::decimal::Decimal number(const char* f) const { return value(f).number(); }
    // Rounds half away from zero before dropping the decimals, so 12500.50 becomes 12501 and not
    // 12500.
    qint64 whole_number(const char* f) const { return number(f).round_half_away(0).whole(); }
    QString whole(const char* f) const { return QString::number(whole_number(f)); }
    // A number as displayed: the field's decimals and a decimal comma.
    QString displayed(const char* f) const
    {
        // The name must be a `nepo` field, since the looked-up declaration is used without a null
        // test. Columns taken from `kmen` cannot be shown this way.
        return number(f).to_text(nepo_table().find_field(QString::fromLatin1(f))->decimals);
    }
    // An `ukon_pv` of zero counts as still employed; the writers then give no leaving date even if
    // `odchod` holds one.
    bool in_staff() const { return number("ukon_pv").whole() == 0; }

private:
    kiv::db::Value value(const char* f) const { return r_.value(row_, QString::fromLatin1(f)); }

    const ResultSet& r_;
    int row_;
};

// `n.*` brings every notice field, and the master columns added to it have names that `nepo` does
// not use, so reading by name stays unambiguous. A notice without an employee is dropped by the
// join.
ResultSet chosen_notices(kiv::db::Session& s)
{
    return s.query(QStringLiteral(
        "select n.*, k.r_cislo, k.datnar, k.rjmeno, k.m_nar, k.trv_mesto, k.trv_psc, k.nastup, "
        "k.odchod, k.ukon_pv from nepo n join kmen k on k.cprac = n.cprac "
        "where trim(n.priznak) = '1' order by n.cprac, n._recno"));
}

QString record_name(const ResultSet& rows, int i)
{
    return QStringLiteral("Pracovník ") + QString::number(rows.value(i, u"cprac").integer());
}

// The indent passed to `line` is layout only; nesting follows `start` and `end`. So `comp`, `job`,
// `forin` and `pens` are children of `employee`, although they are indented deeper than `client`.
void write_nepo_notice(XmlWriter& w, const Notice& n, const NoticeEmployer& e, QDate today)
{
    const qint64 act = n.whole_number("akce");
    w.line(0);
    w.start("employee");
    for (const Attr& a : { Attr { "dep", e.okr.trimmed() }, Attr { "act", n.whole("akce") },
             Attr { "fro", act == 3 || act == 5 ? date_or_none(n.date("oprze")) : std::nullopt },
             Attr { "dat", iso(today) } })
        if (a.value)
            w.attribute(a.name, *a.value);

    w.line(1);
    w.start("client");
    // `client` stays open across the elements at indent 3 and is closed at line indent 2 below.
    w.attribute("bno", n.trimmed("r_cislo"));
    element(w, 3, "name",
        { { "sur", n.text("sur") }, { "ona", n.text("dalsur") }, { "fir", n.text("fir") },
            { "tit", n.text("tit") } });
    element(w, 3, "birth",
        { { "dat", date_or_none(n.date("datnar")) }, { "nam", n.text("rjmeno") },
            { "cit", n.text("m_nar") } });
    element(w, 3, "stat",
        { { "mal", n.text("pohl") }, { "sta", n.text("rodst") }, { "cnt", n.text("stat") },
            { "chl", n.whole("pocdet") } });
    // Town and postcode come from the master, street and house number from the notice.
    element(w, 3, "adr",
        { { "str", n.text("ulice") }, { "num", n.text("cp") },
            { "pnu", postcode_digits(n.text("trv_psc")) }, { "cit", n.text("trv_mesto") },
            { "cnt", n.text("stat") } });
    // The address of stay only with its town.
    const bool stay = !n.blank("obec2");
    const auto if_stay
        = [&](const char* f) { return stay ? std::optional<QString>(n.text(f)) : std::nullopt; };
    // The element itself is always written; without a town it simply has no attributes.
    element(w, 3, "fdr",
        { { "str", if_stay("ulice2") }, { "num", if_stay("cp2") }, { "pnu", if_stay("psc2") },
            { "cit", if_stay("obec2") } });
    w.line(2);
    w.end();

    // The employer over two lines, the second beginning with the blank before "cni".
    w.line(2);
    // Written by hand and not through `element`, because the tag has to be broken in the middle of
    // its attributes.
    w.start("comp");
    w.attribute("vs", e.vs.trimmed());
    if (!e.ic.isEmpty())
        w.attribute("id", e.ic);
    w.break_tag();
    // The state that issued the IČ, from its own box.
    if (!e.stat1.trimmed().isEmpty())
        w.attribute("cni", e.stat1.trimmed());
    w.attribute("nam", e.name);
    w.attribute("str", e.street);
    w.attribute("num", e.number);
    w.attribute("pnu", e.postcode.trimmed());
    w.attribute("cit", e.town);
    w.attribute("cnt", e.stat);
    w.end();

    // Hours and days keep the display form with a decimal comma, such as "40,00" and "5", while
    // the earnings are rounded to a whole number.
    element(w, 2, "job",
        { { "fro", date_or_none(n.date("nastup")) },
            { "to", n.in_staff() ? std::nullopt : date_or_none(n.date("odchod")) },
            { "rel", n.text("druhvc") }, { "per", n.text("mistovy") },
            { "tim", n.displayed("pochod") }, { "day", n.displayed("pocdni") },
            { "ear", n.whole("druby") } });
    // The foreign insurer only with its name.
    const bool foreign = !n.blank("cpjmeno");
    const auto if_foreign
        = [&](const char* f) { return foreign ? std::optional<QString>(n.text(f)) : std::nullopt; };
    element(w, 2, "forin",
        { { "nam", if_foreign("cpjmeno") }, { "str", if_foreign("cpulice") },
            { "num", if_foreign("cpcp") }, { "pnu", if_foreign("cppsc") },
            { "cit", if_foreign("cpobec") }, { "cnt", if_foreign("cpstat") },
            { "id", if_foreign("cpcislo") } });
    // A `duchod` of "0", which the fill sets, leaves `typ` out, but a blank one is written as it
    // stands. `tak` depends only on its own date.
    element(w, 2, "pens",
        { { "typ",
              n.trimmed("duchod") != u"0" ? std::optional<QString>(n.text("duchod"))
                                          : std::nullopt },
            { "tak", date_or_none(n.date("duchodod")) } });
    w.line(1);
    w.end();
}

// Differs from the other format in more than its extra elements: most texts are trimmed, and
// missing values are often written as empty attributes. A change to one writer should not be
// copied to the other without checking this.
void write_onz_notice(XmlWriter& w, const Notice& n, const NoticeEmployer& e, QDate today, int sqnr)
{
    const qint64 act = n.whole_number("akce");
    w.line(0);
    w.start("employee");
    for (const Attr& a : { Attr { "sqnr", QString::number(sqnr) }, Attr { "dep", e.okr.trimmed() },
             Attr { "act", n.whole("akce") },
             Attr { "fro",
                 act == 3 || (act >= 5 && act <= 10) ? date_or_none(n.date("oprze"))
                                                     : std::nullopt },
             Attr { "dat", iso(today) }, Attr { "ver", QStringLiteral("1") } })
        if (a.value)
            w.attribute(a.name, *a.value);

    w.line(1);
    w.start("client");
    w.attribute("bno", n.trimmed("r_cislo"));
    element(w, 3, "name",
        { { "sur", n.trimmed("sur") }, { "ona", n.trimmed("dalsur") }, { "fir", n.trimmed("fir") },
            { "tit", n.trimmed("tit") } });
    element(w, 3, "birth",
        { { "dat", date_or_none(n.date("datnar")) }, { "nam", n.trimmed("rjmeno") },
            { "cit", n.trimmed("m_nar") } });
    element(
        w, 3, "stat", { { "mal", n.text("pohl") }, { "cnt", n.text("stat") } }, Close::blank_slash);
    // This address is read wholly from the notice. `psc`, `obec` and `posta` are set by the fill
    // only when `small_scale` is given, so after a plain fill they hold whatever was there before.
    element(w, 3, "adr",
        { { "str", n.trimmed("ulice") }, { "num", n.trimmed("cp") }, { "pnu", n.trimmed("psc") },
            { "cit", n.trimmed("obec") }, { "cnt", n.text("stat") },
            { "pos", n.trimmed("posta") } });
    // The address of stay: its values only with its town, otherwise empty ones.
    const bool stay = !n.blank("obec2");
    const auto stay_text = [&](const char* f) { return stay ? n.trimmed(f) : QString(); };
    element(w, 3, "fdr",
        { { "str", stay_text("ulice2") }, { "num", stay_text("cp2") }, { "pnu", stay_text("psc2") },
            { "cit", stay_text("obec2") }, { "pos", stay_text("posta2") } });
    // The contact address only with its street.
    const bool contact = !n.blank("ulice_2");
    const auto if_contact = [&](const char* f) {
        return contact ? std::optional<QString>(n.trimmed(f)) : std::nullopt;
    };
    // Without a street every attribute is left out, unlike the address of stay above, which keeps
    // its attributes with empty values.
    element(w, 3, "cdr",
        { { "str", if_contact("ulice_2") }, { "num", if_contact("cp_2") },
            { "pnu", if_contact("psc_2") }, { "cit", if_contact("obec_2") },
            { "cnt", if_contact("stat_2") }, { "pos", if_contact("posta_2") } });
    w.line(2);
    w.end();

    element(w, 2, "comp",
        { { "vs", e.vs.trimmed() },
            { "id", e.ic.trimmed().isEmpty() ? std::nullopt : std::optional(e.ic.trimmed()) },
            { "nam", e.name.trimmed() } },
        Close::blank_slash);
    // Both dates are always present: an employee still in staff gets `to=""`.
    element(w, 2, "job",
        { { "fro", date_or_empty(n.date("nastup")) },
            { "to", date_or_empty(n.in_staff() ? QDate() : n.date("odchod")) },
            { "rel", n.text("druhvc") }, { "per", n.text("mistovy") }, { "sme", n.text("zmr") } },
        Close::blank_slash);
    // No test on the insurer's name here: each attribute is written, empty or not.
    element(w, 2, "forin",
        { { "nam", n.trimmed("cpjmeno") }, { "str", n.trimmed("cpulice") },
            { "num", n.trimmed("cpcp") }, { "pnu", n.trimmed("cppsc") },
            { "cit", n.trimmed("cpobec") }, { "cnt", n.trimmed("cpstat") },
            { "id", n.trimmed("cpcislo") }, { "cur", n.trimmed("spec") } },
        Close::blank_slash);
    element(w, 2, "pens",
        { { "typ", n.text("duchod") }, { "tak", date_or_empty(n.date("duchodod")) } });
    element(w, 1, "insh", { { "cnr", n.trimmed("kzp") } }, Close::blank_slash);
    element(w, 1, "inso", { { "nam", n.trimmed("poj1") } }, Close::blank_slash);
    element(w, 1, "insp", { { "nam", n.trimmed("poj2") } }, Close::blank_slash);
    w.line(1);
    w.end();
}

// An empty failure text means the file was saved. Any other text is thrown as `XmlRefused`, so the
// count is returned only for a file that is in place.
int write_atomically(const QString& path, const NoticeFile& file)
{
    const QString failure = kiv::exportkit::save_atomically(path, file.bytes);
    if (!failure.isEmpty())
        throw kiv::xml::XmlRefused(failure);
    return file.count;
}

// Throws `XmlRefused`, the same type as a failed save, so a caller of the write functions meets
// both under one exception type.
void require_right(bool gloprkiv)
{
    if (!gloprkiv)
        throw kiv::xml::XmlRefused(QString::fromUtf16(kiv::personnel::no_right_text));
}

} // namespace

// Does not check the right; `write_nepo_file` does that. With no chosen notice the result is still
// a document, holding only the root element.
NoticeFile build_nepo_file(kiv::db::Session& session, const NoticeEmployer& employer, QDate today)
{
    const ResultSet rows = chosen_notices(session);
    XmlWriter w("Windows-1250");
    w.declaration();
    w.line(0);
    w.start("PRIHL");
    NoticeFile file;
    for (int i = 0; i < rows.row_count(); ++i) {
        // Set before the notice is written, so the writer knows which employee the following
        // values belong to.
        w.set_record(record_name(rows, i));
        write_nepo_notice(w, Notice(rows, i), employer, today);
        ++file.count;
    }
    // Cleared before the root is closed, so the end of the document is not tied to the last
    // employee.
    w.set_record({});
    w.line(0);
    w.end();
    file.bytes = w.finish(true);
    return file;
}

// Like the other builder, it leaves the check of the right to its write function.
NoticeFile build_onz_file(
    kiv::db::Session& session, const NoticeEmployer& employer, QDate today, int first_sqnr)
{
    const ResultSet rows = chosen_notices(session);
    XmlWriter w("UTF-8");
    w.declaration();
    w.line(0);
    w.start("ONZ");
    w.attribute("version", QStringLiteral("2007.1"));
    w.attribute("xmlns", QString::fromLatin1(onz_namespace));
    NoticeFile file;
    for (int i = 0; i < rows.row_count(); ++i) {
        w.set_record(record_name(rows, i));
        // `file.count` is raised only after the notice is written, so it serves as the offset:
        // with `first_sqnr` 7, three notices get 7, 8 and 9. The next free number is `first_sqnr`
        // plus the count.
        write_onz_notice(w, Notice(rows, i), employer, today, first_sqnr + file.count);
        ++file.count;
    }
    w.set_record({});
    w.line(0);
    w.end();
    file.bytes = w.finish(true);
    return file;
}

// The name is fixed, so each export goes to the same path as the one before.
QString nepo_file_path()
{
    return kiv::os::drive_c_file(QStringLiteral("nepo.XML"));
}

QString onz_file_path()
{
    return kiv::os::drive_c_file(QStringLiteral("onz.XML"));
}

int write_nepo_file(
    kiv::db::Session& session, bool gloprkiv, const NoticeEmployer& employer, QDate today)
{
    require_right(gloprkiv);
    // The document is built in full before the save starts, so an exception while building leaves
    // an earlier file untouched.
    return write_atomically(nepo_file_path(), build_nepo_file(session, employer, today));
}

int write_onz_file(kiv::db::Session& session, bool gloprkiv, const NoticeEmployer& employer,
    QDate today, int first_sqnr)
{
    require_right(gloprkiv);
    // Returns how many notices were written, which a caller can add to `first_sqnr` to go on
    // numbering.
    return write_atomically(onz_file_path(), build_onz_file(session, employer, today, first_sqnr));
}

} // namespace kiv::social
