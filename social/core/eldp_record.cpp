/*
 * Carries one pension-insurance record between its table row and a screen, and declares the prints
 * of the marked records. A screen positions the cursor with find_record, copies the row with
 * EldpRecord::of, edits the copy through set, and hands it to put_record, which writes it back
 * only while the cursor still stands on the same employee. The table declaration drives the
 * copying both ways, so the copy holds every declared field except `cprac`, which is kept apart as
 * a member. The prints do not use the copy: they query the marked rows themselves and add the
 * totals as extra columns.
 */
#include "social/core/eldp_record.h"

#include "common/birth_number.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"
#include "platform/os/drive_c.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"

#include <QDir>

namespace kiv::social {

using kiv::db::Cursor;
using kiv::db::FieldType;
using kiv::db::Value;
using kiv::decimal::Decimal;

QString not_found_text(const QString& typed)
{
    return QStringLiteral("Pracovník s číslem: ") + typed + QStringLiteral(" nenalezen");
}

QString other_year_question(const QString& years, int year)
{
    return QStringLiteral("ELDP za rok %1 budou nahrazeny údaji roku %2. Pokračovat ?")
        .arg(years)
        .arg(year);
}

QString export_done_text(int count)
{
    // The file as written, with its whole path: the name's case matters off Windows.
    return QStringLiteral("Soubor ") + QDir::toNativeSeparators(eldp_file_path())
        + QStringLiteral(" byl vytvořen, počet vět: ") + QString::number(count);
}

const QStringList& record_fields()
{
    // Built once, on the first call, so the returned reference stays valid. The list has 76 names:
    // 9 for the head and person, 20 for each of the three rows, and 7 for the excluded periods and
    // the mark.
    static const QStringList fields = [] {
        QStringList f { QStringLiteral("yar"), QStringLiteral("typ"), QStringLiteral("dre"),
            QStringLiteral("sur"), QStringLiteral("fir"), QStringLiteral("tit"),
            QStringLiteral("str"), QStringLiteral("num"), QStringLiteral("pos") };
        for (const char* row : { "a", "b", "c" }) {
            const QString r = QString::fromLatin1(row);
            f << QStringLiteral("cod") + r << QStringLiteral("fro") + r << QStringLiteral("to") + r
              << QStringLiteral("din") + r;
            for (int m = 1; m <= 13; ++m)
                f << QStringLiteral("m%1%2").arg(m).arg(r);
            f << QStringLiteral("dex") + r << QStringLiteral("inc") + r
              << QStringLiteral("dar") + r;
        }
        f << QStringLiteral("cod1") << QStringLiteral("fro1") << QStringLiteral("to1")
          << QStringLiteral("cod2") << QStringLiteral("fro2") << QStringLiteral("to2")
          << QStringLiteral("priznak");
        return f;
    }();
    return fields;
}

namespace {

// Keeps one copy of the declaration, as it is consulted on every set() and every copy of a record.
const kiv::db::TableDecl& declaration()
{
    static const kiv::db::TableDecl decl = reldp_table();
    return decl;
}

} // namespace

// Fixes the set of keys for the life of the copy: of() and set() only replace values under them.
// `cprac` is left out, so it cannot be changed through set().
EldpRecord::EldpRecord()
{
    for (const kiv::db::Field& f : declaration().fields())
        if (f.name != u"cprac")
            values_.insert(f.name, Value::empty_of(f.type));
}

EldpRecord EldpRecord::of(const Cursor& reldp)
{
    EldpRecord r;
    // At either end there is no row to read; the caller gets `exists` false and `cprac` 0, which
    // put_record later refuses.
    if (reldp.bof() || reldp.eof())
        return r;
    r.cprac = int(reldp.integer(u"cprac"));
    r.exists = true;
    for (auto it = r.values_.begin(); it != r.values_.end(); ++it)
        it.value() = reldp.value(it.key());
    return r;
}

Value EldpRecord::value(const QString& field) const
{
    // A name that is not a key, `cprac` included, gives a default-constructed value, not an error.
    return values_.value(field);
}

void EldpRecord::set(const QString& field, const Value& value)
{
    // Unknown names are ignored silently, which also keeps new keys out of the copy.
    if (!values_.contains(field))
        return;
    const kiv::db::Field& f = declaration().field_named(field);
    // A null number skips rounding and the size test and is stored as null.
    if (f.type == FieldType::number && !value.is_null()) {
        // Kept as the row will hold it; a number too big for its field is refused here,
        // while the clerk is still in the box, not when the record is stored.
        const Decimal n = value.number().round_half_away(f.decimals);
        // The rounded number is tested, since rounding can add a digit: with two decimals 99.996
        // becomes 100.00. The throw comes before the insert, so the old value stays.
        if (!n.fits(f.width, f.decimals))
            throw kiv::db::DbError(
                QStringLiteral("Číslo %1 je pro toto pole příliš velké (nejvýše %2 znaků).")
                    .arg(n.to_text(f.decimals))
                    .arg(f.width));
        values_.insert(field, Value(n));
        return;
    }
    values_.insert(field, value);
}

bool EldpRecord::selected() const
{
    return value(QStringLiteral("priznak")).number() == Decimal(1);
}

void EldpRecord::set_selected(bool on)
{
    set(QStringLiteral("priznak"), Value(Decimal(on ? 1 : 0)));
}

// Adds `dexa`, `dexb` and `dexc`, then the same for `inc` and `dar`, in integer units and so
// without rounding.
ColumnTotals column_totals(const EldpRecord& record)
{
    const auto sum = [&](const char* base) {
        std::int64_t units = 0;
        for (const char* row : { "a", "b", "c" })
            units += record.value(QString::fromLatin1(base) + QString::fromLatin1(row))
                         .number()
                         .units();
        return Decimal::from_units(units);
    };
    // The order must follow the members of ColumnTotals: all three have one type, so a swap would
    // compile.
    return { sum("dex"), sum("inc"), sum("dar") };
}

bool find_record(Cursor& reldp, int cprac)
{
    // seek() searches by the current order, so the tag must be `cprac` before the number is looked
    // up. The cursor keeps that order afterwards.
    if (reldp.order() != u"cprac")
        reldp.set_order(QStringLiteral("cprac"));
    return reldp.seek(Value(Decimal(cprac)));
}

// Changes only the copy, and only when `pos` is blank; the row gets the town when the record is
// put back.
void prepare_edit(EldpRecord& record, const QString& trv_mesto)
{
    // The whole town, as the fill writes it: the administration matches it by its full name.
    if (record.value(QStringLiteral("pos")).text().trimmed().isEmpty())
        record.set(QStringLiteral("pos"), Value(trv_mesto.trimmed()));
}

// All refusals come before the first replace(), so a refused call leaves the row untouched.
RecordPut put_record(Cursor& reldp, const EldpRecord& record, bool gloprkiv)
{
    if (!gloprkiv)
        return { RecordPutProblem::no_right, QString::fromUtf16(kiv::personnel::no_right_text) };
    if (!record.exists || record.cprac == 0)
        return { RecordPutProblem::no_record, no_record_to_store };
    // The ends are tested first because there is no row to read there. The employee number is then
    // compared, since the cursor may have moved after the copy was made.
    if (reldp.bof() || reldp.eof() || reldp.integer(u"cprac") != record.cprac)
        return { RecordPutProblem::other_record,
            QStringLiteral("Záznam ELDP pracovníka %1 nebyl nalezen, změny nebyly uloženy.")
                .arg(record.cprac) };
    // Goes through the declaration, not record_fields(), so fields the older form does not show
    // are written back as well. The employee number, the row's key, is not.
    for (const kiv::db::Field& f : declaration().fields())
        if (f.name != u"cprac")
            reldp.replace(f.name, record.value(f.name));
    return {};
}

EldpPerson person_of(const Cursor& kmen)
{
    EldpPerson p;
    if (kmen.bof() || kmen.eof())
        return p;
    p.cprac = int(kmen.integer(u"cprac"));
    p.datnar = kmen.date(u"datnar");
    const QString rc = kmen.text(u"r_cislo").trimmed();
    // An empty birth number stays empty and does not go through the mask.
    p.r_cislo = rc.isEmpty() ? QString() : kiv::common::birth_number_to_mask(rc).trimmed();
    p.rjmeno = kmen.text(u"rjmeno").trimmed();
    p.m_nar = kmen.text(u"m_nar").trimmed();
    p.trv_psc = kmen.text(u"trv_psc").trimmed();
    p.trv_mesto = kmen.text(u"trv_mesto").trimmed();
    return p;
}

kiv::prints::PrintDecl eldp_print(bool original_form, RecordForm form)
{
    kiv::prints::PrintDecl d;
    const QString suffix = form == RecordForm::form2007 ? QStringLiteral("_7") : QString();
    d.caption
        = (form == RecordForm::form2007 ? QStringLiteral("ELDP 2007") : QStringLiteral("ELDP"))
        + (original_form ? QStringLiteral(" na originální tiskopis")
                         : QStringLiteral(" na čistý papír"));
    // The two choices combine into four layouts; the original form of 2007, for example, is
    // "teldpor_7".
    d.layouts = { (original_form ? QStringLiteral("teldpor") : QStringLiteral("teldp")) + suffix };
    d.output = kiv::prints::Output::paper;
    d.empty_test = kiv::prints::EmptyTest::before_steps;
    // Captures nothing, so the declaration may outlive this call; the rows are queried when the
    // print is built.
    d.build = [](kiv::db::Session& s, const kiv::prints::PrintContext&) {
        kiv::db::ResultSet rows = eldp_print_rows(s);
        // The totals of rows 1 to 3, which the form prints under them.
        for (const char* base : { "dex", "inc", "dar" }) {
            const QString b = QString::fromLatin1(base);
            const kiv::db::Field& f = reldp_table().field_named(b + QStringLiteral("a"));
            // The column takes its size from row a's field. Three rows can add a digit, as 3 × 999
            // = 2997, and two more places leave room for that.
            rows.add_column(
                { QStringLiteral("s") + b, FieldType::number, f.width + 2, f.decimals });
            for (int i = 0; i < rows.row_count(); ++i) {
                std::int64_t units = 0;
                for (const char* row : { "a", "b", "c" })
                    units += rows.value(i, b + QString::fromLatin1(row)).number().units();
                rows.set_value(i, QStringLiteral("s") + b, Value(Decimal::from_units(units)));
            }
        }
        return kiv::prints::selected_rows(std::move(rows));
    };
    return d;
}

kiv::report::Variables eldp_print_variables(const Employer& employer)
{
    // The keys are the names the layouts use, not those of Employer: `town` goes out as `mesto`
    // and `number` as `cpop`.
    kiv::report::Variables v;
    v.insert(QStringLiteral("gloprmajitel"), employer.name);
    v.insert(QStringLiteral("ic"), employer.ic);
    v.insert(QStringLiteral("vs"), employer.vs);
    v.insert(QStringLiteral("mesto"), employer.town);
    v.insert(QStringLiteral("ulice"), employer.street);
    v.insert(QStringLiteral("cpop"), employer.number);
    v.insert(QStringLiteral("psc"), employer.postcode);
    return v;
}

} // namespace kiv::social
