/*
 * Declares the `nepo` notice table and moves data through it in three ways: a fill from the
 * employee master `kmen`, edits typed through a cursor, and select queries that feed the print
 * layouts. The fill and the typed edits check the `gloprkiv` right before they read or change
 * anything. Field kinds and decimals come from the one table declaration, so parsing and display
 * agree. The mark `priznak`, typed like other fields, decides which notices the print queries
 * return. The employer block comes from the settings and is never stored in `nepo`.
 */
#include "social/core/nepo.h"

#include "common/format.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"

namespace kiv::social {

using kiv::db::FieldType;
using kiv::db::Params;
using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::TableDecl;
using kiv::db::Value;
using kiv::decimal::Decimal;

// Two address groups differ only by an underscore. `ulice2`, `cp2`, `obec2`, `psc2` and `posta2`
// hold the address of stay, while `ulice_2`, `cp_2`, `obec_2`, `psc_2`, `posta_2` and `stat_2`
// hold the contact address. Mixing them up compiles without complaint and sends the wrong address
// to the export.
TableDecl nepo_table()
{
    TableDecl t(QStringLiteral("nepo"));
    t.number(QStringLiteral("cprac"), 5)
        .number(QStringLiteral("akce"), 2)
        .date(QStringLiteral("oprze"))
        .text(QStringLiteral("sur"), 30)
        .text(QStringLiteral("fir"), 30)
        .text(QStringLiteral("tit"), 30)
        .text(QStringLiteral("dalsur"), 60)
        .text(QStringLiteral("ulice"), 30)
        .text(QStringLiteral("cp"), 10)
        .text(QStringLiteral("stat"), 3)
        .text(QStringLiteral("pohl"), 1)
        .text(QStringLiteral("rodst"), 1)
        .number(QStringLiteral("pocdet"), 2)
        .text(QStringLiteral("druhvc"), 1)
        .text(QStringLiteral("mistovy"), 3)
        .number(QStringLiteral("pochod"), 6, 2)
        .number(QStringLiteral("pocdni"), 1)
        .number(QStringLiteral("druby"), 12, 2)
        .text(QStringLiteral("duchod"), 2)
        .date(QStringLiteral("duchodod"))
        .text(QStringLiteral("cpjmeno"), 60)
        .text(QStringLiteral("cpulice"), 30)
        .text(QStringLiteral("cpcp"), 10)
        .text(QStringLiteral("cpobec"), 30)
        .text(QStringLiteral("cppsc"), 10)
        .text(QStringLiteral("cpstat"), 3)
        .text(QStringLiteral("cpcislo"), 20)
        .text(QStringLiteral("ulice2"), 30)
        .text(QStringLiteral("cp2"), 10)
        .text(QStringLiteral("obec2"), 30)
        .text(QStringLiteral("psc2"), 6)
        .text(QStringLiteral("priznak"), 1)
        // The notice of the start of employment.
        .text(QStringLiteral("obec"), 30)
        .text(QStringLiteral("posta"), 30)
        .text(QStringLiteral("psc"), 5)
        .text(QStringLiteral("ulice_2"), 30)
        .text(QStringLiteral("cp_2"), 10)
        .text(QStringLiteral("obec_2"), 30)
        .text(QStringLiteral("posta_2"), 30)
        .text(QStringLiteral("psc_2"), 5)
        .text(QStringLiteral("stat_2"), 3)
        .text(QStringLiteral("posta2"), 30)
        .text(QStringLiteral("zmr"), 1)
        .text(QStringLiteral("spec"), 1)
        .text(QStringLiteral("nvs"), 10)
        .text(QStringLiteral("kzp"), 5)
        .text(QStringLiteral("poj1"), 60)
        .text(QStringLiteral("poj2"), 60);
    // The fill looks rows up by `cprac`, and the print queries join on it.
    t.tag(QStringLiteral("cprac"));
    return t;
}

// `stat` and `stat1` are not read from the settings, so they keep the "CZ" of their initialisers
// until a caller changes them.
NoticeEmployer read_notice_employer(const kiv::personnel::Settings& settings, const QString& name)
{
    const Employer e = read_employer(settings, name);
    NoticeEmployer n;
    n.name = e.name;
    n.ic = e.ic;
    n.dic = settings.row_p1.banka.trimmed();
    n.street = e.street;
    n.number = e.number;
    n.postcode = e.postcode;
    n.town = e.town;
    n.vs = e.vs;
    n.okr = settings.row_p1.popc.trimmed();
    // The district is trimmed before this test, so one made only of blanks also falls back to the
    // default.
    if (n.okr.isEmpty())
        n.okr = QString::fromUtf16(default_district);
    return n;
}

// The keys are the variable names the layouts refer to, so renaming one here means renaming it
// there. Values pass through exactly as the block holds them.
QVariantMap notice_print_variables(const NoticeEmployer& e)
{
    return { { QStringLiteral("gloprmajitel"), e.name }, { QStringLiteral("ic"), e.ic },
        { QStringLiteral("dic"), e.dic }, { QStringLiteral("ulice"), e.street },
        { QStringLiteral("cpop"), e.number }, { QStringLiteral("psc"), e.postcode },
        { QStringLiteral("mesto"), e.town }, { QStringLiteral("vs"), e.vs },
        { QStringLiteral("stat"), e.stat }, { QStringLiteral("stat1"), e.stat1 },
        { QStringLiteral("okr"), e.okr } };
}

// The codes run in step only up to 2: a `stav` of 3 gives "4" and 4 gives "5". The "3" left over
// is given to no listed status, so in a filled notice it marks a `stav` outside 0 to 4, such as 7.
QString rodst_code(int stav)
{
    switch (stav) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    case 3:
        return QStringLiteral("4");
    case 4:
        return QStringLiteral("5");
    default:
        return QStringLiteral("3");
    }
}

namespace {

void require_right(bool gloprkiv)
{
    if (!gloprkiv)
        throw kiv::db::DbError(QString::fromUtf16(kiv::personnel::no_right_text));
}

// The condition becomes part of the SQL text, so it must be a fixed string from this code; values
// belong in `params`. The fill reads its columns by name from this result, so a column it needs
// has to be added to this list too.
ResultSet employees(Session& s, const QString& condition, const Params& params)
{
    return s.query(QStringLiteral("select cprac, prijmeni, jmeno, trv_ulice, trv_cpop, trv_mesto, "
                                  "trv_psc, pre_ulice, pre_cpop, pre_mesto, pre_psc, pohl, stav, "
                                  "denuvaz, zakmzdat, datpridu from kmen where %1 order by _recno")
                       .arg(condition),
        params);
}

// Fills the notice of the employee in row `at` of `kmen`. It opens no transaction itself: the
// caller must hold one, because the insert, the count and the update belong together.
void fill_one(Session& s, const ResultSet& kmen, int at, const std::optional<QString>& small_scale)
{
    const auto text = [&](const char16_t* f) { return kmen.value(at, f).text(); };
    const int cprac = int(kmen.value(at, u"cprac").integer());
    const Value key { Decimal(cprac) };
    // A row is inserted only when the employee has none, so repeated fills reuse it and fields
    // outside the update survive.
    if (s.scalar(QStringLiteral("select _recno from nepo where cprac = ? limit 1"), { key })
            .is_null())
        s.exec(QStringLiteral("insert into nepo (cprac) values (?)"), { key });

    // "Příjmení,titul": the title is typed after the surname, as the pension record takes it.
    QString sur, tit;
    split_surname(text(u"prijmeni"), sur, tit);
    // Only the dependants of kind child count; a spouse is no child.
    const Value children = s.scalar(
        QStringLiteral("select count(*) from vyzosoby where cprac = ? and druh = 0"), { key });
    // The weekly hours are the daily hours times five, matching the five days written to `pocdni`.
    // Multiplying the raw units keeps the scale and needs no rounding: 7.50 a day gives 37.50 a
    // week.
    const Decimal daily = kmen.value(at, u"denuvaz").number();
    QString sql = QStringLiteral(
        "update nepo set sur = ?, fir = ?, tit = ?, ulice = ?, cp = ?, stat = 'CZ', pohl = ?, "
        "rodst = ?, pocdet = ?, druhvc = '0', mistovy = 'CZ', pochod = ?, pocdni = num(5), "
        "druby = ?, duchod = '0', duchodod = ?");
    // The parameters are bound by position, so their order must follow the question marks in the
    // statement above. The constants "CZ", "0" and `num(5)` stand in the SQL and take no
    // parameter.
    Params params { sur, text(u"jmeno").trimmed(), tit, text(u"trv_ulice").trimmed(),
        text(u"trv_cpop").trimmed(),
        QString(kmen.value(at, u"pohl").integer() == 1 ? QStringLiteral("M") : QStringLiteral("Ž")),
        rodst_code(int(kmen.value(at, u"stav").integer())), Value(Decimal(children.integer())),
        Value(Decimal::from_units(daily.units() * 5)), kmen.value(at, u"zakmzdat"),
        kmen.value(at, u"datpridu") };
    // Both halves of this branch grow together: ten more question marks and ten more values. It
    // has to come before the `where` clause is added, and `key` must stay the last parameter.
    if (small_scale) {
        // The post office is the whole town: the administration matches it by its full name.
        const QString pre_ulice = text(u"pre_ulice").trimmed();
        sql += QStringLiteral(", obec = ?, posta = ?, psc = ?, ulice_2 = ?, cp_2 = ?, obec_2 = ?, "
                              "posta_2 = ?, psc_2 = ?, stat_2 = ?, zmr = ?");
        // The town is used for both the town and the post office fields. The contact country
        // follows the contact street: with no street it is cleared, otherwise it is "CZ".
        params << text(u"trv_mesto") << text(u"trv_mesto").trimmed()
               << postcode_digits(text(u"trv_psc").trimmed()) << pre_ulice
               << text(u"pre_cpop").trimmed() << text(u"pre_mesto").trimmed()
               << text(u"pre_mesto").trimmed() << postcode_digits(text(u"pre_psc").trimmed())
               << QString(pre_ulice.isEmpty() ? QString() : QStringLiteral("CZ")) << *small_scale;
    }
    sql += QStringLiteral(" where cprac = ?");
    params << key;
    s.exec(sql, params);
}

} // namespace

// The employee is looked up before the transaction opens, so an unknown number returns without
// starting one.
void fill_notice(
    Session& session, bool gloprkiv, int cprac, const std::optional<QString>& small_scale)
{
    require_right(gloprkiv);
    const ResultSet kmen
        = employees(session, QStringLiteral("cprac = ?"), { Value(Decimal(cprac)) });
    if (kmen.is_empty())
        return;
    kiv::db::Transaction t(session);
    fill_one(session, kmen, 0, small_scale);
    // An exception from the fill leaves before this line, so a half-filled notice is not
    // committed.
    t.commit();
}

// One transaction covers the whole loop, so a failure at any employee means none of the fills is
// committed. The result counts employees, including those whose notice already existed.
int fill_all_notices(Session& session, bool gloprkiv, const std::optional<QString>& small_scale,
    const NoticeProgress& progress)
{
    require_right(gloprkiv);
    // The condition "1" is true for every row, so the whole master is read.
    const ResultSet kmen = employees(session, QStringLiteral("1"), {});
    kiv::db::Transaction t(session);
    for (int i = 0; i < kmen.row_count(); ++i) {
        // The report comes before the work and counts from one: with 12 employees the first text
        // is made from 1 of 12, and the last from 12 of 12 while that employee is still to be
        // filled. An empty callback is skipped.
        if (progress)
            progress(fill_progress_text(i + 1, kmen.row_count()));
        fill_one(session, kmen, i, small_scale);
    }
    t.commit();
    return kmen.row_count();
}

bool notice_field_editable(const QString& field)
{
    // The employee number ties the notice to its master row, so it is never typed. Names that are
    // not in the table are refused as well.
    return field != u"cprac" && nepo_table().find_field(field);
}

// Works in two passes: all the texts are parsed first, and the cursor is touched only when every
// one of them is good.
std::optional<QString> put_notice_fields(
    kiv::db::Cursor& nepo, bool gloprkiv, const QMap<QString, QString>& typed)
{
    require_right(gloprkiv);
    // Kept in a named variable because the field pointers taken from it are used throughout the
    // loop.
    const TableDecl decl = nepo_table();
    QList<std::pair<QString, Value>> values;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        const kiv::db::Field* f = decl.find_field(it.key());
        // An unknown or locked field is passed over silently and is not reported as an error.
        if (!f || !notice_field_editable(it.key()))
            continue;
        const QString t = it.value().trimmed();
        if (f->type == FieldType::date) {
            const auto d = kiv::common::parse_date(t);
            if (!d)
                return it.key();
            values.append({ it.key(), Value(*d) });
        } else if (f->type == FieldType::number) {
            // An empty number is stored as zero, not refused.
            if (t.isEmpty()) {
                values.append({ it.key(), Value(Decimal()) });
                continue;
            }
            const auto n = kiv::common::parse_number(t, f->decimals);
            if (!n)
                return it.key();
            values.append({ it.key(), Value(*n) });
        } else {
            // Texts go in untrimmed; the trimmed copy serves only the date and number parsing.
            values.append({ it.key(), Value(it.value()) });
        }
    }
    for (const auto& [field, value] : values)
        nepo.replace(field, value);
    return std::nullopt;
}

// The opposite direction to `put_notice_fields`. The decimals come from the declaration, so 40 in
// `pochod` shows as "40,00" and 5 in `pocdni` as "5". A name the table does not have gives an
// empty text.
QString notice_field_text(const kiv::db::Cursor& nepo, const QString& field)
{
    const kiv::db::Field* f = nepo.declaration().find_field(field);
    if (!f)
        return {};
    const Value v = nepo.value(field);
    if (f->type == FieldType::date)
        return kiv::common::format_date(v.date());
    if (f->type == FieldType::number)
        return v.number().to_text(f->decimals);
    return v.text();
}

namespace {

// The prefixes are the aliases of the query in `print_rows`: `n` for the notice, `k` for the
// master. Town and postcode come from the master here, so they show its current state and not a
// copy from the time of the fill.
const char* const tnepo_columns[] = { "n.cprac", "n.akce", "n.oprze", "n.sur", "n.fir", "n.tit",
    "k.datnar", "k.r_cislo", "k.m_nar", "k.rjmeno", "k.trv_mesto", "n.stat", "k.trv_psc", "n.ulice",
    "n.cp", "n.pohl", "n.rodst", "n.pocdet", "n.dalsur", "n.druhvc", "n.mistovy", "n.druby",
    "n.pochod", "n.pocdni", "n.duchod", "n.duchodod", "n.cpjmeno", "n.cpulice", "n.cpcp",
    "n.cpobec", "n.cppsc", "n.cpstat", "n.cpcislo", "n.ulice2", "n.cp2", "n.obec2", "n.psc2" };

const char* const tonz_columns[]
    = { "n.posta", "n.psc", "n.ulice_2", "n.cp_2", "n.obec_2", "n.psc_2", "n.stat_2", "n.obec",
          "n.posta2", "n.zmr", "n.nvs", "n.spec", "n.kzp", "n.poj1", "n.poj2" };

// Both prints share one query and one row order; the flag only appends the second column list. The
// inner join drops a notice whose employee is gone from `kmen`.
ResultSet print_rows(Session& s, bool with_onz)
{
    QStringList columns;
    for (const char* c : tnepo_columns)
        columns << QString::fromLatin1(c);
    if (with_onz)
        for (const char* c : tonz_columns)
            columns << QString::fromLatin1(c);
    ResultSet rows
        = s.query(QStringLiteral("select %1 from nepo n join kmen k on k.cprac = n.cprac "
                                 "where trim(n.priznak) = '1' order by n.cprac, n._recno")
                      .arg(columns.join(QStringLiteral(", "))));
    // The name is set on the result after the query, so both prints deliver their rows under the
    // same name.
    rows.set_name(QStringLiteral("C_TISK"));
    return rows;
}

} // namespace

ResultSet notice_master_rows(Session& session)
{
    return session.query(QStringLiteral("select cprac, r_cislo, datnar, rjmeno, m_nar, trv_mesto, "
                                        "trv_psc from kmen order by _recno"));
}

ResultSet tnepo_rows(Session& session)
{
    return print_rows(session, false);
}

ResultSet tonz_rows(Session& session)
{
    return print_rows(session, true);
}

} // namespace kiv::social
