/*
 * Loads an employee's payroll fields from the `kmen` row into a copy in memory, checks them and
 * puts them back into the row. The field table drives both loading and writing, so a field added
 * there takes part in both. Saving tests the right, then the employee, then the values, all before
 * the first replacement, so a refusal leaves the row unchanged.
 */
#include "inputs/core/payroll_data.h"

#include "inputs/core/flags.h"
#include "inputs/core/health_insurers.h"
#include "personnel/core/kmen_table.h"

namespace kiv::inputs {

using kiv::db::Cursor;
using kiv::db::FieldType;
using kiv::db::Value;

namespace {

const kiv::db::TableDecl& kmen_decl()
{
    static const kiv::db::TableDecl t = kiv::personnel::kmen_table();
    return t;
}

// The type comes from the declaration of `kmen`; a field not declared there starts as an empty
// text.
Value empty_of(const QString& field)
{
    const kiv::db::Field* f = kmen_decl().find_field(field);
    return f ? Value::empty_of(f->type) : Value(QString());
}

PayrollDataCheck problem(PayrollDataProblem p, const QString& message, const QString& field = {})
{
    return { p, message, field };
}

const QStringList places
    = { QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("SP"), QStringLiteral("PK") };

} // namespace

PayrollData::PayrollData()
{
    // Every field gets its key here, because set() changes only keys that exist.
    for (const PayrollField& f : payroll_data_fields) {
        const QString name = QString::fromLatin1(f.field);
        values_.insert(name, empty_of(name));
    }
}

PayrollData PayrollData::of(const Cursor& kmen)
{
    PayrollData d;
    // The copy keeps `cprac` 0 here, which put_payroll_data() refuses to write.
    if (kmen.bof() || kmen.eof())
        return d;
    d.cprac = int(kmen.integer(u"cprac"));
    for (const PayrollField& f : payroll_data_fields) {
        const QString name = QString::fromLatin1(f.field);
        Value v = kmen.value(name);
        // Surrounding spaces are dropped, so they do not make two loaded copies compare as
        // different.
        if (v.kind() == Value::Kind::text)
            v = Value(v.text().trimmed());
        d.values_.insert(name, v);
    }
    return d;
}

Value PayrollData::value(const QString& field) const
{
    return values_.value(field);
}

// An unknown field name is ignored without notice, and the type of the value is not checked.
void PayrollData::set(const QString& field, const Value& value)
{
    if (values_.contains(field))
        values_.insert(field, value);
}

const QStringList& place_of_payment_lines()
{
    static const QStringList lines = { QStringLiteral("Místo výplaty"), QStringLiteral("P-Pošta"),
        QStringLiteral("U-Banka"), QStringLiteral("SP-Sporožiro"), QStringLiteral("PK-Pokladna") };
    return lines;
}

std::optional<QString> place_of_payment_of_line(int line)
{
    if (line < 1 || line > places.size())
        return std::nullopt;
    return places.at(line - 1);
}

PayrollDataCheck check_payroll_data(kiv::db::Session& session, const PayrollData& data)
{
    // Compared in the form in which it is later written, so " sp " passes as "SP"; an empty place
    // is refused.
    const QString place = data.value(QStringLiteral("mistvyp")).text().trimmed().toUpper();
    if (!places.contains(place))
        return problem(PayrollDataProblem::place_of_payment,
            QStringLiteral("Nepřípustná hodnota v místě výplaty "), QStringLiteral("mistvyp"));
    // The first flag that fails ends the check, so one problem is reported at a time.
    for (const FlagField& flag : payroll_flags) {
        const QString typed = data.value(QString::fromLatin1(flag.field)).text();
        if (typed.trimmed().isEmpty())
            continue; // an empty flag keeps its meaning of "not set"
        const FlagCheck check = check_flag(typed, QString::fromUtf16(flag.caption));
        if (!check.ok())
            return problem(PayrollDataProblem::flag, check.error, QString::fromLatin1(flag.field));
    }
    const QString kod = data.value(QStringLiteral("kodpoj")).text().trimmed();
    if (!kod.isEmpty() && !insurer_exists(session, kod))
        return problem(PayrollDataProblem::insurer,
            QStringLiteral("Zdravotní pojišťovna s kódem %1 není v číselníku zdravotních "
                           "pojišťoven. Vyberte ji ze seznamu. Záznam nebyl uložen.")
                .arg(kod),
            QStringLiteral("kodpoj"));
    return {};
}

PayrollDataCheck put_payroll_data(kiv::db::Session& session, Cursor& kmen, const PayrollData& data,
    const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return problem(
            PayrollDataProblem::no_right, QString::fromUtf16(kiv::personnel::no_right_text));
    // The cursor may have moved since the copy was loaded; comparing the numbers keeps one
    // employee's data out of another's row.
    if (data.cprac == 0 || kmen.bof() || kmen.eof() || kmen.integer(u"cprac") != data.cprac)
        return problem(PayrollDataProblem::no_employee,
            QStringLiteral("Zaměstnanec není vybrán. Záznam nebyl uložen."));
    PayrollDataCheck check = check_payroll_data(session, data);
    if (!check.ok())
        return check;
    for (const PayrollField& f : payroll_data_fields) {
        const QString name = QString::fromLatin1(f.field);
        if (name == u"hod_end")
            continue; // shown, never stored here
        Value v = data.value(name);
        if (name == u"mistvyp")
            v = Value(v.text().trimmed().toUpper());
        else if (v.kind() == Value::Kind::text)
            v = Value(v.text().trimmed());
        // Runs after the trimming so that a flag is stored in its normalized form; where
        // normalize_flag() gives nothing, an empty text is stored.
        for (const FlagField& flag : payroll_flags)
            if (name == QLatin1String(flag.field))
                v = Value(normalize_flag(v.text()).value_or(QString()));
        kmen.replace(name, v);
    }
    return check;
}

} // namespace kiv::inputs
