#include "social/core/notice_files.h"

#include "personnel/core/rights.h"
#include "platform/db/result_set.h"
#include "platform/export/file_output.h"
#include "platform/os/drive_c.h"
#include "platform/xml/xml_writer.h"
#include "social/core/eldp_file.h"

namespace kiv::social {

using kiv::db::ResultSet;
using kiv::xml::XmlWriter;

namespace {

// One chosen notice with its employee's values, read by the rules of the files.
class Notice
{
public:
    Notice(XmlWriter& w, const ResultSet& r, int row)
        : w_(w)
        , r_(r)
        , row_(row)
    {
    }
    // Stored texts keep no trailing blanks, so "as stored" and "without trailing blanks" meet.
    QString text(const char* f) const { return value(f).text(); }
    QString trimmed(const char* f) const { return text(f).trimmed(); }
    bool blank(const char* f) const { return trimmed(f).isEmpty(); }
    QDate date(const char* f) const { return value(f).date(); }
    kiv::db::Number number(const char* f) const { return value(f).number(); }
    QString whole(const char* f) const
    {
        return QString::number(number(f).rounded(0).whole());
    }

    void attr(const char* name, const QString& v) const { w_.attribute(name, v); }
    // An empty date is left out.
    void date_attr(const char* name, const char* f) const
    {
        if (date(f).isValid())
            attr(name, iso(date(f)));
    }
    // An attribute that is always there: an empty date gives an empty value.
    void date_or_empty(const char* name, const QDate& d) const
    {
        attr(name, d.isValid() ? iso(d) : QString());
    }

    static QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

private:
    kiv::db::Value value(const char* f) const { return r_.value(row_, QString::fromLatin1(f)); }

    XmlWriter& w_;
    const ResultSet& r_;
    int row_;
};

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

void write_nepo_notice(XmlWriter& w, const Notice& n, const NoticeEmployer& e, QDate today)
{
    w.line(0);
    w.start("employee");
    n.attr("dep", e.okr.trimmed());
    n.attr("act", n.whole("akce"));
    const qint64 act = n.number("akce").rounded(0).whole();
    if (act == 3 || act == 5)
        n.date_attr("fro", "oprze");
    n.attr("dat", Notice::iso(today));

    w.line(1);
    w.start("client");
    n.attr("bno", n.trimmed("r_cislo"));
    w.line(3);
    w.start("name");
    n.attr("sur", n.text("sur"));
    n.attr("ona", n.text("dalsur"));
    n.attr("fir", n.text("fir"));
    n.attr("tit", n.text("tit"));
    w.end();
    w.line(3);
    w.start("birth");
    n.date_attr("dat", "datnar");
    n.attr("nam", n.text("rjmeno"));
    n.attr("cit", n.text("m_nar"));
    w.end();
    w.line(3);
    w.start("stat");
    n.attr("mal", n.text("pohl"));
    n.attr("sta", n.text("rodst"));
    n.attr("cnt", n.text("stat"));
    n.attr("chl", n.whole("pocdet"));
    w.end();
    w.line(3);
    w.start("adr");
    n.attr("str", n.text("ulice"));
    n.attr("num", n.text("cp"));
    n.attr("pnu", postcode_digits(n.text("trv_psc")));
    n.attr("cit", n.text("trv_mesto"));
    n.attr("cnt", n.text("stat"));
    w.end();
    w.line(3);
    w.start("fdr");
    if (!n.blank("obec2")) {
        n.attr("str", n.text("ulice2"));
        n.attr("num", n.text("cp2"));
        n.attr("pnu", n.text("psc2"));
        n.attr("cit", n.text("obec2"));
    }
    w.end();
    w.line(2);
    w.end();

    w.line(2);
    w.start("comp");
    n.attr("vs", e.vs.trimmed());
    if (!e.ic.isEmpty())
        n.attr("id", e.ic);
    w.break_tag();
    // The state that issued the IČ, from its own box.
    if (!e.stat1.trimmed().isEmpty())
        n.attr("cni", e.stat1.trimmed());
    n.attr("nam", e.name);
    n.attr("str", e.street);
    n.attr("num", e.number);
    n.attr("pnu", e.postcode.trimmed());
    n.attr("cit", e.town);
    n.attr("cnt", e.stat);
    w.end();

    w.line(2);
    w.start("job");
    n.date_attr("fro", "nastup");
    if (n.number("ukon_pv").whole() != 0)
        n.date_attr("to", "odchod");
    n.attr("rel", n.text("druhvc"));
    n.attr("per", n.text("mistovy"));
    n.attr("tim", n.number("pochod").to_text(nepo_table().find_field(u"pochod")->decimals));
    n.attr("day", n.number("pocdni").to_text(nepo_table().find_field(u"pocdni")->decimals));
    n.attr("ear", n.whole("druby"));
    w.end();

    w.line(2);
    w.start("forin");
    if (!n.blank("cpjmeno")) {
        n.attr("nam", n.text("cpjmeno"));
        n.attr("str", n.text("cpulice"));
        n.attr("num", n.text("cpcp"));
        n.attr("pnu", n.text("cppsc"));
        n.attr("cit", n.text("cpobec"));
        n.attr("cnt", n.text("cpstat"));
        n.attr("id", n.text("cpcislo"));
    }
    w.end();

    w.line(2);
    w.start("pens");
    if (n.trimmed("duchod") != u"0")
        n.attr("typ", n.text("duchod"));
    n.date_attr("tak", "duchodod");
    w.end();
    w.line(1);
    w.end();
}

void write_onz_notice(
    XmlWriter& w, const Notice& n, const NoticeEmployer& e, QDate today, int sqnr)
{
    w.line(0);
    w.start("employee");
    n.attr("sqnr", QString::number(sqnr));
    n.attr("dep", e.okr.trimmed());
    n.attr("act", n.whole("akce"));
    const qint64 act = n.number("akce").rounded(0).whole();
    if (act == 3 || (act >= 5 && act <= 10))
        n.date_attr("fro", "oprze");
    n.attr("dat", Notice::iso(today));
    n.attr("ver", QStringLiteral("1"));

    w.line(1);
    w.start("client");
    n.attr("bno", n.trimmed("r_cislo"));
    w.line(3);
    w.start("name");
    n.attr("sur", n.trimmed("sur"));
    n.attr("ona", n.trimmed("dalsur"));
    n.attr("fir", n.trimmed("fir"));
    n.attr("tit", n.trimmed("tit"));
    w.end();
    w.line(3);
    w.start("birth");
    n.date_attr("dat", "datnar");
    n.attr("nam", n.trimmed("rjmeno"));
    n.attr("cit", n.trimmed("m_nar"));
    w.end();
    w.line(3);
    w.start("stat");
    n.attr("mal", n.text("pohl"));
    n.attr("cnt", n.text("stat"));
    w.end_spaced();
    w.line(3);
    w.start("adr");
    n.attr("str", n.trimmed("ulice"));
    n.attr("num", n.trimmed("cp"));
    n.attr("pnu", n.trimmed("psc"));
    n.attr("cit", n.trimmed("obec"));
    n.attr("cnt", n.text("stat"));
    n.attr("pos", n.trimmed("posta"));
    w.end();
    w.line(3);
    w.start("fdr");
    const bool stay = !n.blank("obec2");
    const auto stay_text = [&](const char* f) { return stay ? n.trimmed(f) : QString(); };
    n.attr("str", stay_text("ulice2"));
    n.attr("num", stay_text("cp2"));
    n.attr("pnu", stay_text("psc2"));
    n.attr("cit", stay_text("obec2"));
    n.attr("pos", stay_text("posta2"));
    w.end();
    w.line(3);
    w.start("cdr");
    if (!n.blank("ulice_2")) {
        n.attr("str", n.trimmed("ulice_2"));
        n.attr("num", n.trimmed("cp_2"));
        n.attr("pnu", n.trimmed("psc_2"));
        n.attr("cit", n.trimmed("obec_2"));
        n.attr("cnt", n.trimmed("stat_2"));
        n.attr("pos", n.trimmed("posta_2"));
    }
    w.end();
    w.line(2);
    w.end();

    w.line(2);
    w.start("comp");
    n.attr("vs", e.vs.trimmed());
    if (!e.ic.trimmed().isEmpty())
        n.attr("id", e.ic.trimmed());
    n.attr("nam", e.name.trimmed());
    w.end_spaced();

    w.line(2);
    w.start("job");
    n.date_or_empty("fro", n.date("nastup"));
    n.date_or_empty("to", n.number("ukon_pv").whole() != 0 ? n.date("odchod") : QDate());
    n.attr("rel", n.text("druhvc"));
    n.attr("per", n.text("mistovy"));
    n.attr("sme", n.text("zmr"));
    w.end_spaced();

    w.line(2);
    w.start("forin");
    n.attr("nam", n.trimmed("cpjmeno"));
    n.attr("str", n.trimmed("cpulice"));
    n.attr("num", n.trimmed("cpcp"));
    n.attr("pnu", n.trimmed("cppsc"));
    n.attr("cit", n.trimmed("cpobec"));
    n.attr("cnt", n.trimmed("cpstat"));
    n.attr("id", n.trimmed("cpcislo"));
    n.attr("cur", n.trimmed("spec"));
    w.end_spaced();

    w.line(2);
    w.start("pens");
    n.attr("typ", n.text("duchod"));
    n.date_or_empty("tak", n.date("duchodod"));
    w.end();

    w.line(1);
    w.start("insh");
    n.attr("cnr", n.trimmed("kzp"));
    w.end_spaced();
    w.line(1);
    w.start("inso");
    n.attr("nam", n.trimmed("poj1"));
    w.end_spaced();
    w.line(1);
    w.start("insp");
    n.attr("nam", n.trimmed("poj2"));
    w.end_spaced();
    w.line(1);
    w.end();
}

int write_atomically(const QString& path, const NoticeFile& file)
{
    const QString failure = kiv::exportkit::save_atomically(path, file.bytes);
    if (!failure.isEmpty())
        throw kiv::xml::XmlRefused(failure);
    return file.count;
}

void require_right(bool gloprkiv)
{
    if (!gloprkiv)
        throw kiv::xml::XmlRefused(QString::fromUtf16(kiv::personnel::no_right_text));
}

} // namespace

NoticeFile build_nepo_file(kiv::db::Session& session, const NoticeEmployer& employer, QDate today)
{
    const ResultSet rows = chosen_notices(session);
    XmlWriter w("Windows-1250");
    w.declaration();
    w.line(0);
    w.start("PRIHL");
    NoticeFile file;
    for (int i = 0; i < rows.row_count(); ++i) {
        w.set_record(record_name(rows, i));
        write_nepo_notice(w, Notice(w, rows, i), employer, today);
        ++file.count;
    }
    w.set_record({});
    w.line(0);
    w.end();
    file.bytes = w.finish(true);
    return file;
}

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
        write_onz_notice(w, Notice(w, rows, i), employer, today, first_sqnr + file.count);
        ++file.count;
    }
    w.set_record({});
    w.line(0);
    w.end();
    file.bytes = w.finish(true);
    return file;
}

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
    return write_atomically(nepo_file_path(), build_nepo_file(session, employer, today));
}

int write_onz_file(kiv::db::Session& session, bool gloprkiv, const NoticeEmployer& employer,
    QDate today, int first_sqnr)
{
    require_right(gloprkiv);
    return write_atomically(
        onz_file_path(), build_onz_file(session, employer, today, first_sqnr));
}

} // namespace kiv::social
