/*
 * Turns a text case file into a PayrollCase and compares a calculated payslip with the fields a
 * case expects. read_case goes through the file line by line: a section header chooses the target
 * and may open a new row, and an entry is then passed to the setter of that section or kept for
 * the later comparison. Record fields are found by name, through the engine's descriptor tables or
 * the maps here, and their text is converted by the small parsers at the top. Parsers and setters
 * report bad input by throwing; read_case catches that and adds the path and line number.
 */
#include "case_file.h"

#include "common/format.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <functional>
#include <map>
#include <stdexcept>

namespace kiv::calculation::test {

using kiv::inputs::Absence;
using kiv::inputs::StandingDeduction;

// Turns a failed parse into an exception that quotes the text, so callers can use the result
// without testing it.
Decimal dec(const QString& text)
{
    const auto d = Decimal::parse(text);
    if (!d)
        throw std::runtime_error("not a number: " + text.toStdString());
    return *d;
}

// Blank text gives a null QDate rather than an error, so an entry with an empty value clears a
// date. Other text is tried as ISO first, such as 2007-05-01, and goes to the common parser only
// if that fails.
QDate date_of(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid()) {
        if (auto p = kiv::common::parse_date(text))
            d = *p;
    }
    if (!d.isValid())
        throw std::runtime_error("not a date: " + text.toStdString());
    return d;
}

namespace {

int whole(const QString& text)
{
    bool ok = false;
    // On failure toInt returns 0 and reports it through ok alone; without the check a typo would
    // pass as a real 0. Blank text fails too.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error("not a whole number: " + text.toStdString());
    return v;
}

// Upper-casing first lets "a" and "true" count as A and TRUE. Blank text is neither yes nor no and
// throws.
bool flag(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"A" || t == u"TRUE" || t == u"1")
        return true;
    if (t == u"N" || t == u"FALSE" || t == u"0")
        return false;
    throw std::runtime_error("not a flag: " + text.toStdString());
}

// Writes one value through a descriptor, whose member pointers say which member of the record the
// name stands for. The first pointer that is set also decides how the text is parsed. If none of
// the four is set, the record stays as it was and no error is raised.
template <class Record, class Field>
void set_by_descriptor(Record& r, const Field* f, const QString& name, const QString& value)
{
    // The lookup result is tested here, before the first dereference, so the callers can pass it
    // on unchecked.
    if (!f)
        throw std::runtime_error("unknown field: " + name.toStdString());
    if (f->integer)
        r.*(f->integer) = whole(value);
    else if (f->number)
        r.*(f->number) = dec(value);
    else if (f->text)
        r.*(f->text) = value;
    else if (f->date)
        r.*(f->date) = date_of(value);
}

} // namespace

// Logical fields are dealt with here because set_by_descriptor has no branch for them and would
// silently leave them unset. An unknown name gives a null f, skips this branch and is rejected by
// set_by_descriptor.
void set_employee_field(Employee& e, const QString& name, const QString& value)
{
    const EmployeeField* f = employee_field(name);
    if (f && f->logical) {
        e.*(f->logical) = flag(value);
        return;
    }
    set_by_descriptor(e, f, name, value);
}

void set_part_field(Part& p, const QString& name, const QString& value)
{
    set_by_descriptor(p, part_field(name), name, value);
}

void set_payslip_field(Payslip& p, const QString& name, const QString& value)
{
    set_by_descriptor(p, payslip_field(name), name, value);
}

namespace {

// Absences have their own name table here: the key picks a lambda that parses the text to the
// member's type. A new key needs only a new map entry; a key not in the map throws.
void set_absence_field(Absence& a, const QString& name, const QString& v)
{
    static const std::map<QString, std::function<void(Absence&, const QString&)>> setters = {
        {"cprac", [](Absence& a, const QString& v) { a.cprac = whole(v); }},
        {"typabs", [](Absence& a, const QString& v) { a.typabs = v; }},
        {"nazabs", [](Absence& a, const QString& v) { a.nazabs = v; }},
        {"datod", [](Absence& a, const QString& v) { a.datod = date_of(v); }},
        {"datdo", [](Absence& a, const QString& v) { a.datdo = date_of(v); }},
        {"kaldny", [](Absence& a, const QString& v) { a.kaldny = whole(v); }},
        {"pocpra", [](Absence& a, const QString& v) { a.pocpra = dec(v); }},
        {"pochod", [](Absence& a, const QString& v) { a.pochod = dec(v); }},
        {"typrp", [](Absence& a, const QString& v) { a.typrp = v; }},
        {"kcsabs", [](Absence& a, const QString& v) { a.kcsabs = dec(v); }},
        {"prizlik", [](Absence& a, const QString& v) { a.prizlik = v; }},
    };
    const auto it = setters.find(name);
    if (it == setters.end())
        throw std::runtime_error("unknown pabs field: " + name.toStdString());
    it->second(a, v);
}

// Works like set_absence_field, with one difference to watch: datod is kept here as the text
// typed, not parsed to a date, so a malformed value is not noticed while the case is read.
void set_deduction_field(StandingDeduction& d, const QString& name, const QString& v)
{
    static const std::map<QString, std::function<void(StandingDeduction&, const QString&)>>
        setters = {
            {"cprac", [](StandingDeduction& d, const QString& v) { d.cprac = whole(v); }},
            {"typsr", [](StandingDeduction& d, const QString& v) { d.typsr = v; }},
            {"datod", [](StandingDeduction& d, const QString& v) { d.datod = v; }},
            {"mes", [](StandingDeduction& d, const QString& v) { d.mes = dec(v); }},
            {"zbyvapu", [](StandingDeduction& d, const QString& v) { d.zbyvapu = dec(v); }},
            {"celkmzdy", [](StandingDeduction& d, const QString& v) { d.celkmzdy = flag(v); }},
            {"exekuce", [](StandingDeduction& d, const QString& v) { d.exekuce = v; }},
            {"prizn", [](StandingDeduction& d, const QString& v) { d.prizn = v; }},
        };
    const auto it = setters.find(name);
    if (it == setters.end())
        throw std::runtime_error("unknown ptrv field: " + name.toStdString());
    it->second(d, v);
}

// Applies one [settings] entry on top of the values already in s. The month argument is the
// period's month, 1 to 12, and matters just for "month." keys and for the word "month" in a
// missing list.
void set_settings_field(kiv::personnel::Settings& s, int month, const QString& key,
                        const QString& v)
{
    using namespace kiv::personnel;
    auto& vo = s.row_vo;
    auto& p1 = s.row_p1;
    auto& p2 = s.row_p2;
    static const QStringList supplements_names = {"banka", "tiskarna", "ulice", "posta",
                                                  "text5", "text6",    "text7"};
    if (key == u"vo") {
        s.vo = v;
    } else if (key == u"missing") {
        // Clears only the presence flags; the row's values stay in s. "VO P1" marks two rows as
        // left out. Months are counted from 1 but has_month from 0, so May clears index 4.
        for (const QString& row : v.split(u' ', Qt::SkipEmptyParts)) {
            if (row == u"VO")
                s.has_vo = false;
            else if (row == u"P1")
                s.has_p1 = false;
            else if (row == u"P2")
                s.has_p2 = false;
            else if (row == u"month")
                s.has_month.at(month - 1) = false;
            else
                throw std::runtime_error("unknown row: " + row.toStdString());
        }
    } else if (key == u"VO.mm_mes") {
        vo.mm_mes = dec(v);
    } else if (key == u"VO.mm_hod") {
        vo.mm_hod = dec(v);
    } else if (key == u"P1.obsah1") {
        p1.obsah1 = v;
    } else if (key == u"P1.mm_mes") {
        p1.mm_mes = dec(v);
    } else if (key == u"P1.prum4") {
        p1.prum4 = v;
    } else if (key == u"P2.obsah1") {
        p2.obsah1 = v;
    } else if (key == u"P2.mm_mes") {
        p2.mm_mes = dec(v);
    } else if (key.startsWith(u"P2.saz") || key.startsWith(u"P2.kod")) {
        // The last character is the supplement number. toInt gives 0 for a non-digit, so the range
        // check also rejects a key without a number. "P2.saz3" gives n = 3 and writes rates[2],
        // which is saz3.
        const int n = key.right(1).toInt();
        if (n < 1 || n > 7)
            throw std::runtime_error("unknown supplement: " + key.toStdString());
        Decimal* rates[] = {&p2.saz1, &p2.saz2, &p2.saz3, &p2.saz4, &p2.saz5, &p2.saz6, &p2.saz7};
        QString* kods[] = {&p2.kod1, &p2.kod2, &p2.kod3, &p2.kod4, &p2.kod5, &p2.kod6, &p2.kod7};
        if (key.startsWith(u"P2.saz"))
            *rates[n - 1] = dec(v);
        else
            *kods[n - 1] = v;
    } else if (key.startsWith(u"month.")) {
        auto& m = s.month_row(month);
        // Drops the six characters of "month.", leaving the bare field name.
        const QString f = key.mid(6);
        if (f == u"obsah1")
            m.obsah1 = v;
        else if (f == u"obsah2")
            m.obsah2 = whole(v);
        else if (f == u"sv1")
            m.sv1 = whole(v);
        else if (f == u"sv2")
            m.sv2 = whole(v);
        else if (f == u"sv3")
            m.sv3 = whole(v);
        else
            throw std::runtime_error("unknown month field: " + key.toStdString());
    } else {
        throw std::runtime_error("unknown settings key: " + key.toStdString());
    }
}

} // namespace

kiv::personnel::Settings may_2007_settings()
{
    kiv::personnel::Settings s;
    s.vo = QStringLiteral("052007");
    s.has_vo = s.has_p1 = s.has_p2 = true;
    s.has_month.fill(true);
    s.row_vo.mm_mes = Decimal(8000);
    // Built from text, so 48.10 is never rounded through a binary floating-point number.
    s.row_vo.mm_hod = dec(QStringLiteral("48.10"));
    s.row_p1.obsah1 = QStringLiteral("25");
    s.row_p2.obsah1 = QStringLiteral("50");
    s.row_p2.mm_mes = Decimal(4144);
    // Gives all twelve rows a usable day count, so a case may move to another month. This must run
    // before the May values below, or it would overwrite May's 21 with 20.
    for (int m = 1; m <= 12; ++m)
        s.month_row(m).obsah1 = QStringLiteral("20");
    auto& may = s.month_row(5);
    may.obsah1 = QStringLiteral("21");
    // obsah2 is the number of holidays and sv1 to sv3 hold their days; with two holidays sv3 is
    // left alone.
    may.obsah2 = 2;
    may.sv1 = 1;
    may.sv2 = 8;
    return s;
}

PayrollCase read_case(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    PayrollCase c;
    c.title = QFileInfo(path).completeBaseName();
    // Entries of [settings] change this template, so a case needs to state only what differs from
    // May 2007.
    c.settings = may_2007_settings();
    QString section;
    int line_no = 0;
    std::int64_t ptrv_record = 0;
    std::int64_t part_record = 0;
    std::int64_t pabs_record = 0;
    // Evaluated anew for each settings entry, so vo must come before the month entries that depend
    // on it. With vo = 072007 first, month.obsah1 goes to the July row; placed above it, the same
    // entry would go to the May row of the template. Month 13 or an unreadable period falls back
    // to row 1.
    auto month = [&c] {
        const auto p = c.settings.period();
        return p && !p->is_month_13() ? p->month() : 1;
    };
    try {
        while (!in.atEnd()) {
            const QString raw = in.readLine();
            // Counted before anything on the line can throw, and for blank and comment lines too,
            // so the number matches what an editor shows.
            ++line_no;
            // Everything from the first # on is dropped, also after an entry, so a value cannot
            // contain that character.
            const QString line = raw.section(u'#', 0, 0).trimmed();
            if (line.isEmpty())
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                section = line.mid(1, line.size() - 2).trimmed();
                // For the three row sections every header starts a new row, so a second [cprap]
                // means a second part. The counters are raised before use, which numbers the rows
                // from 1 in file order, separately for each kind.
                if (section == u"cprap") {
                    Part p;
                    p.record = ++part_record;
                    p.cprac = c.month.employee.cprac;
                    c.month.parts.push_back(p);
                } else if (section == u"pabs") {
                    Absence a;
                    a.record = ++pabs_record;
                    a.cprac = c.month.employee.cprac;
                    c.month.absences.push_back(a);
                } else if (section == u"ptrv") {
                    StandingDeduction d;
                    d.record = ++ptrv_record;
                    d.cprac = c.month.employee.cprac;
                    c.month.deductions.push_back(d);
                }
                continue;
            }
            // Splits at the first equals sign; later ones stay part of the value.
            const int eq = line.indexOf(u'=');
            if (eq < 0)
                throw std::runtime_error("expected key = value");
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            if (section == u"settings") {
                set_settings_field(c.settings, month(), key, value);
            } else if (section == u"kmen") {
                set_employee_field(c.month.employee, key, value);
            } else if (section == u"cprap") {
                // The section can only be cprap after its header has pushed a row, so back() has
                // an element here; the same holds for pabs and ptrv below.
                set_part_field(c.month.parts.back(), key, value);
            } else if (section == u"pabs") {
                set_absence_field(c.month.absences.back(), key, value);
            } else if (section == u"ptrv") {
                set_deduction_field(c.month.deductions.back(), key, value);
            } else if (section == u"run") {
                if (key == u"current_part")
                    c.month.current_part = whole(value);
                else if (key == u"roh_poz")
                    c.roh_poz = flag(value);
                else if (key == u"answers")
                    for (const QString& a : value.split(u' ', Qt::SkipEmptyParts))
                        c.answers.push_back(flag(a));
                else
                    throw std::runtime_error("unknown run key");
            } else if (section == u"expect") {
                if (key == u"outcome") {
                    c.outcome = value;
                } else if (key == u"messages") {
                    // Tells "none", where no message may appear, from a case that says nothing
                    // about messages; the list is empty in both.
                    c.check_messages = true;
                    if (value != u"none")
                        for (const QString& m : value.split(u'|'))
                            c.messages.append(m.trimmed());
                } else {
                    throw std::runtime_error("unknown expect key");
                }
            } else if (section == u"pvl") {
                // The name is checked now so that a typo is reported with its line. The value
                // stays text until payslip_differences parses it.
                if (!payslip_field(key))
                    throw std::runtime_error("unknown pvl field");
                c.pvl.append({key, value});
            } else if (section == u"ptrv.mes") {
                c.ptrv_mes.append({whole(key), dec(value)});
            } else if (section == u"review") {
                if (key != u"press" && key != u"leave" && key != u"rate" && key != u"exekuce"
                    && key != u"answers" && !payslip_field(key))
                    throw std::runtime_error("unknown review action");
                // Kept as a list in file order because the actions build on each other; a key may
                // occur more than once.
                c.review.append({key, value});
            } else if (section == u"reviewed") {
                if (!payslip_field(key))
                    throw std::runtime_error("unknown pvl field");
                c.reviewed.append({key, value});
            } else {
                // Also reached by an entry above the first header, as section is still empty then.
                // An unknown header by itself passes and fails at its first entry.
                throw std::runtime_error("entry outside a known section");
            }
        }
    } catch (const std::exception& e) {
        // Wraps whatever was thrown while parsing in one form: path, line and the original text,
        // as in "x.txt:12: not a flag: Q".
        throw std::runtime_error(path.toStdString() + ":" + std::to_string(line_no) + ": "
                                 + e.what());
    }
    // Rows belong to the case's employee unless they name another one.
    const int cprac = c.month.employee.cprac;
    // A row copied the employee's number when its header was read, which is still unset if [kmen]
    // comes later in the file. This pass fills such rows; a number given in the row itself is
    // kept.
    for (Part& p : c.month.parts)
        if (p.cprac == 0)
            p.cprac = cprac;
    for (Absence& a : c.month.absences)
        if (a.cprac == 0)
            a.cprac = cprac;
    for (StandingDeduction& d : c.month.deductions)
        if (d.cprac == 0)
            d.cprac = cprac;
    return c;
}

// Returns one line per differing field, and an empty list when all agree. The expected values are
// first parsed into a payslip of their own, so both sides are compared as typed values rather than
// as text. If a name occurs twice, the last value counts; an unknown name or bad value throws.
QStringList payslip_differences(const Payslip& actual, const Pairs& expected)
{
    Payslip want;
    QStringList listed;
    for (const auto& [name, value] : expected) {
        set_payslip_field(want, name, value);
        listed.append(name);
    }
    QStringList diffs;
    for (const PayslipField& f : payslip_fields()) {
        const QString name = QString::fromLatin1(f.name);
        const bool is_listed = listed.contains(name);
        QString got, exp;
        if (f.number) {
            // There is no is_listed test here, unlike in the other branches: an unlisted number is
            // compared with the default in want, so an amount the calculation should not have
            // written shows up.
            if (actual.*(f.number) == want.*(f.number))
                continue;
            got = (actual.*(f.number)).to_canonical();
            exp = (want.*(f.number)).to_canonical();
        } else if (f.integer) {
            // Integers, texts and dates are compared only when listed, so a case need not spell
            // out keys and labels.
            if (!is_listed || actual.*(f.integer) == want.*(f.integer))
                continue;
            got = QString::number(actual.*(f.integer));
            exp = QString::number(want.*(f.integer));
        } else if (f.text) {
            if (!is_listed || actual.*(f.text) == want.*(f.text))
                continue;
            got = actual.*(f.text);
            exp = want.*(f.text);
        } else if (f.date) {
            if (!is_listed || actual.*(f.date) == want.*(f.date))
                continue;
            got = (actual.*(f.date)).toString(Qt::ISODate);
            exp = (want.*(f.date)).toString(Qt::ISODate);
        }
        // The three-argument arg fills all places in one pass, so a percent sign followed by a
        // digit in a text value is not taken for a place marker.
        diffs.append(QStringLiteral("%1: %2, expected %3").arg(name, got, exp));
    }
    return diffs;
}

} // namespace kiv::calculation::test
