/*
 * Keeps one employee's fields in memory while a form edits them, checks them, and writes them to
 * `kmen`. The values lie in a list parallel to record_fields(), so a field name is turned into a
 * position on access. An edit is checked, then changed_fields decides what goes into the cursor's
 * buffer, and the caller stores it. A new employee is appended, numbered and committed here, and
 * the rows gathered in NewEntry move to his number in the same transaction. Comparing and writing
 * both go through stored_form, so a field counts as changed only when the written value would
 * differ.
 */
#include "personnel/core/employee_record.h"

#include "personnel/core/codes.h"
#include "personnel/core/kmen_table.h"
#include "platform/db/error.h"
#include "common/birth_number.h"
#include "common/postcode.h"

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::FieldType;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

const kiv::db::TableDecl& kmen_decl()
{
    static const kiv::db::TableDecl t = kmen_table();
    return t;
}

// The coded fields with a list on the form and their display texts. The words of `stav`
// follow the sex, so it has no list of its own here.
struct Coded
{
    const char* field;
    // Null marks a field whose words depend on the sex, so a loop over the fields must test this
    // before calling it.
    const CodeList& (*list)();
};
// A field added here must also be one of record_fields(), or fill_display_texts throws when it
// reads the code.
const Coded coded_fields[] = {
    { "narodnost", narodnost_codes },
    { "st_prisl", st_prisl_codes },
    { "stav", nullptr },
    { "odbory", odbory_codes },
    { "bran_po", bran_po_codes },
    { "vzdel_nej", vzdel_nej_codes },
    { "prob_vz", prob_vz_codes },
    { "duchod", duchod_codes },
    { "druh_pom", druh_pom_codes },
    { "kateg", kateg_codes },
};

// Any letter case is accepted because the name is lowered first, which relies on record_fields()
// holding lower-case names. An unknown name throws, since -1 must not reach the callers as a list
// position.
int index_of(QStringView field)
{
    const int i = int(record_fields().indexOf(field.toString().toLower()));
    if (i < 0)
        throw kiv::db::DbError(
            QStringLiteral("Záznam zaměstnance nemá pole %1.").arg(field.toString()));
    return i;
}

// The value as the table would store it in the field; texts are cut to the field's width only
// when `cut` (the copy keeps what was typed until it is written: a postcode typed with leading
// blanks loses them first).
Value normalized(const kiv::db::Field& f, const Value& v, bool cut)
{
    switch (f.type) {
    case FieldType::text:
    case FieldType::memo: {
        QString t = v.text();
        if (cut && f.type == FieldType::text && t.size() > f.width)
            t.truncate(f.width);
        // Blanks go after the cut, so one left at the new end goes too: "abc def" cut to 4 gives
        // "abc " and then "abc".
        while (t.endsWith(u' '))
            t.chop(1);
        return Value(t);
    }
    case FieldType::number: {
        // Rounding comes before the size test because it can add a digit: 99.96 with one decimal
        // becomes 100.0.
        const Decimal n = v.number().round_half_away(f.decimals);
        if (!n.fits(f.width, f.decimals))
            throw kiv::db::DbError(
                QStringLiteral("Hodnota %1 je pro toto pole příliš velká.")
                    .arg(n.to_text(f.decimals)));
        return Value(n);
    }
    case FieldType::date:
        return Value(v.date());
    case FieldType::logical:
        return Value(v.logical());
    case FieldType::integer:
        return Value(v.integer());
    case FieldType::date_time:
        return Value(v.date_time());
    }
    return v;
}

QString text_of(const CodeList& list, int code)
{
    return list.text(code).value_or(QString());
}

RecordCheck problem(RecordProblem p, const QString& message)
{
    return { p, message };
}

// Without `at_edit` the copy is a new employee's and its values all count as new. In an edit, an
// old value that breaks a rule does not block the saving of other fields: a row already holding
// 8.5 hours passes as long as `denuvaz` is left alone.
bool is_new_or_changed(const EmployeeCopy* at_edit, const EmployeeCopy& copy, QStringView f)
{
    return !at_edit || !(stored_form(*at_edit).value(f) == stored_form(copy).value(f));
}

} // namespace

const QStringList& record_fields()
{
    static const QStringList l = [] {
        QStringList out;
        for (const kiv::db::Field& f : kmen_decl().fields())
            if (!kmen_fields_outside_record_form().contains(f.name))
                out << f.name;
        return out;
    }();
    return l;
}

const QStringList& record_display_texts()
{
    static const QStringList l = [] {
        QStringList out { QStringLiteral("pohlt") };
        for (const Coded& c : coded_fields)
            out << QString::fromLatin1(c.field) + u't';
        return out;
    }();
    return l;
}

// --- EmployeeCopy -----------------------------------------------------------------------------

EmployeeCopy::EmployeeCopy()
{
    vycisti();
}

void EmployeeCopy::vycisti()
{
    // Leaves one empty value of the right type per field. value() and set() index into this list,
    // so it must be filled before either runs, which the constructor sees to.
    values_.clear();
    for (const QString& f : record_fields())
        values_.append(Value::empty_of(kmen_decl().field_named(f).type));
    display_.clear();
}

EmployeeCopy EmployeeCopy::napln(const Cursor& kmen)
{
    EmployeeCopy copy;
    for (const QString& f : record_fields())
        copy.set(f, kmen.value(f));
    // set() drops trailing blanks only, so the leading ones of the accounting unit need this
    // second pass.
    copy.set(u"ucetj", kmen.text(u"ucetj").trimmed());
    copy.fill_display_texts();
    return copy;
}

Value EmployeeCopy::value(QStringView field) const
{
    return values_.at(index_of(field));
}

void EmployeeCopy::set(QStringView field, const Value& value)
{
    const int i = index_of(field);
    // When the number does not fit, normalized throws before the assignment, and the field keeps
    // its earlier value.
    values_[i] = normalized(kmen_decl().field_named(record_fields().at(i)), value, false);
}

QString EmployeeCopy::display(QStringView text_name) const
{
    return display_.value(text_name.toString());
}

void EmployeeCopy::choose_code(QStringView field, int code)
{
    set(field, Value(Decimal(code)));
    const QString name = field.toString().toLower();
    if (name == u"stav") {
        // The words follow the sex text on display, not the field `pohl`; an empty `pohlt` selects
        // the same list as a woman's.
        display_.insert(QStringLiteral("stavt"),
            text_of(stav_codes(shows_man(display(u"pohlt")) ? 1 : 0), code));
        return;
    }
    for (const Coded& c : coded_fields)
        if (c.list && name == QLatin1String(c.field))
            display_.insert(name + u't', text_of(c.list(), code));
}

// Only `pohlt` follows the change; `stavt` keeps its words until choose_code or fill_display_texts
// sets it again.
void EmployeeCopy::set_sex(int pohl)
{
    const int p = pohl == 1 ? 1 : 0;
    set(u"pohl", Value(Decimal(p)));
    display_.insert(QStringLiteral("pohlt"), *pohl_text(p));
}

void EmployeeCopy::fill_display_texts()
{
    // Here the field decides the sex, because `pohlt` is itself rebuilt from it.
    const int pohl = integer(u"pohl");
    display_.insert(QStringLiteral("pohlt"),
        pohl == 1 ? QStringLiteral("muž") : QStringLiteral("žena"));
    for (const Coded& c : coded_fields) {
        const QString f = QString::fromLatin1(c.field);
        const int code = integer(f);
        display_.insert(f + u't',
            c.list ? text_of(c.list(), code) : text_of(stav_codes(pohl == 1 ? 1 : 0), code));
    }
}

bool shows_man(const QString& pohlt)
{
    return pohlt.trimmed().compare(QStringLiteral("muž"), Qt::CaseInsensitive) == 0;
}

// --- entry rules --------------------------------------------------------------------------------

bool denuvaz_allowed(Decimal hours)
{
    return hours <= Decimal(8);
}

std::optional<QString> praccykl_value(const QString& typed)
{
    const QString v = typed.trimmed().toUpper();
    if (v == u"A" || v == u"N")
        return v;
    return std::nullopt;
}

// `pohl` is 0 for any answer other than "M", so a caller has to look at `valid` before reading 0
// as a woman.
BirthNumberFacts birth_number_facts(const QString& r_cislo)
{
    BirthNumberFacts facts;
    facts.valid = kiv::common::validrc(r_cislo);
    facts.pohl = kiv::common::getpohlavi(r_cislo) == u"M" ? 1 : 0;
    facts.datnar = kiv::common::getdatumnar(r_cislo);
    return facts;
}

bool birth_number_taken(Session& session, const QString& r_cislo, std::int64_t except)
{
    const QString number = r_cislo.trimmed();
    // Without this test an empty number would match the rows whose `r_cislo` is blank.
    if (number.isEmpty())
        return false;
    session.open(QStringLiteral("kmen")).close();
    const Value n = session.scalar(
        QStringLiteral("select count(*) as n from kmen where trim(r_cislo) = ? and _recno <> ?"),
        { Value(number), Value(except) },
        { kiv::db::Field { QStringLiteral("n"), FieldType::integer, 0, 0 } });
    return n.integer() > 0;
}

EmployeeCopy stored_form(const EmployeeCopy& copy)
{
    EmployeeCopy out = copy;
    out.set(u"ucetj", copy.text(u"ucetj").trimmed());
    // The postcodes get their form before the cut below. Were the field 6 wide, "  11000" cut
    // first would lose its last digit, while this order gives "110 00".
    out.set(u"trv_psc", kiv::common::postcode_stored_form(copy.text(u"trv_psc")));
    out.set(u"pre_psc", kiv::common::postcode_stored_form(copy.text(u"pre_psc")));
    // Goes past set() and straight to the list, because set() does not cut texts. Position i means
    // the same field in values_ and in record_fields().
    for (int i = 0; i < out.values_.size(); ++i)
        out.values_[i]
            = normalized(kmen_decl().field_named(record_fields().at(i)), out.values_[i], true);
    return out;
}

// --- the list -----------------------------------------------------------------------------------

void filter_by_kind(Cursor& kmen, std::optional<int> druh_pom)
{
    if (druh_pom)
        kmen.set_filter(QStringLiteral("druh_pom = ?"), { Value(Decimal(*druh_pom)) });
    else
        kmen.clear_filter();
}

bool find_by_number(Cursor& kmen, const QString& typed)
{
    const QString t = typed.trimmed();
    // At most nine digits are read, which keeps the value within an int (999999999 still fits). "
    // 12a" gives 12 and "abc" gives 0.
    qsizetype digits = 0;
    while (digits < t.size() && digits < 9 && t.at(digits).isDigit())
        ++digits;
    const int n = digits == 0 ? 0 : t.left(digits).toInt();
    // The cursor stays in this order after the call, also when no row is found.
    if (kmen.order() != u"cprac")
        kmen.set_order(QStringLiteral("cprac"));
    return kmen.seek(Value(Decimal(n)), kiv::db::OnMiss::stay);
}

// --- storing ------------------------------------------------------------------------------------

RecordCheck check_record(
    Session& session, const EmployeeCopy& copy, std::int64_t recno, const EmployeeCopy* at_edit)
{
    if (copy.text(u"r_cislo").trimmed().isEmpty())
        return problem(RecordProblem::no_birth_number, QString::fromUtf16(no_birth_number));
    // A `recno` of 0 means a new employee, and the duplicate test is then left out. In an edit the
    // row itself is excepted, or it would be found as its own duplicate.
    if (recno != 0 && birth_number_taken(session, copy.text(u"r_cislo"), recno))
        return problem(
            RecordProblem::duplicate_birth_number, QString::fromUtf16(duplicate_birth_number));
    if (is_new_or_changed(at_edit, copy, u"denuvaz") && !denuvaz_allowed(copy.number(u"denuvaz")))
        return problem(RecordProblem::daily_hours, QString::fromUtf16(denuvaz_too_high));
    // praccykl_value gives nothing for an empty text too, so the empty value has to be let through
    // separately.
    if (is_new_or_changed(at_edit, copy, u"praccykl") && !copy.text(u"praccykl").isEmpty()
        && !praccykl_value(copy.text(u"praccykl")))
        return problem(RecordProblem::working_cycle, QString::fromUtf16(praccykl_refused));
    return {};
}

QStringList changed_fields(const EmployeeCopy& at_edit, const EmployeeCopy& edited)
{
    // Differences that disappear on writing are no change: "11000" against "110 00" in `trv_psc`
    // lists nothing.
    const EmployeeCopy a = stored_form(at_edit);
    const EmployeeCopy e = stored_form(edited);
    QStringList out;
    for (const QString& f : record_fields())
        if (!(a.value(f) == e.value(f)))
            out << f;
    return out;
}

RecordCheck stage_record_changes(Session& session, Cursor& kmen, std::int64_t recno,
    const EmployeeCopy& at_edit, const EmployeeCopy& edited, const Rights& rights)
{
    if (!rights.gloprkiv)
        return problem(RecordProblem::no_right, QString::fromUtf16(no_right_text));
    // Runs before the cursor is moved and its pending changes are reverted, so a refused edit does
    // neither.
    RecordCheck check = check_record(session, edited, recno, &at_edit);
    if (!check.ok())
        return check;
    if (!kmen.go_to(recno))
        return problem(RecordProblem::not_found,
            QStringLiteral("Opravovaný zaměstnanec již v evidenci není, nejspíš jej mezitím "
                           "vymazal jiný uživatel. Změny nebyly uloženy."));
    // Over the row as it is now: what others stored meanwhile in other fields stays.
    if (kmen.changed())
        kmen.revert();
    kmen.refresh();
    const EmployeeCopy stored = stored_form(edited);
    for (const QString& f : changed_fields(at_edit, edited))
        kmen.replace(f, stored.value(f));
    return check;
}

// --- a new employee ---------------------------------------------------------------------------

void NewEntry::begin(int ncprac)
{
    active_ = true;
    ncprac_ = ncprac;
    rows_.clear();
}

void NewEntry::end()
{
    active_ = false;
    ncprac_ = 0;
    rows_.clear();
}

void NewEntry::note_row(const QString& table, std::int64_t recno)
{
    // Only the two lists of the record are entered before their employee is stored.
    if (!active_ || recno <= 0 || (table != u"vyzosoby" && table != u"soubpp"))
        return;
    // Rows compare by table and record number alone, so one that is saved several times is listed
    // once.
    const NumberedRow row { table, recno, false };
    if (!rows_.contains(row))
        rows_.append(row);
}

bool discard_new_entry(Session& session, NewEntry& entry, QString* error)
{
    if (entry.rows().isEmpty()) {
        entry.end();
        return true;
    }
    try {
        kiv::db::Transaction transaction(session);
        // The table name becomes part of the statement's text, which relies on note_row admitting
        // just two fixed names; the record number is bound as a parameter.
        for (const NumberedRow& row : entry.rows())
            session.exec(QStringLiteral("delete from %1 where _recno = ?").arg(row.table),
                { Value(row.recno) });
        transaction.commit();
    } catch (const kiv::db::DbError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    // Reached only after the commit: on a failure the rows stay listed, and a later call can mark
    // them again.
    entry.end();
    return true;
}

NewRecordStore store_new_record(Session& session, Cursor& kmen, const EmployeeCopy& copy,
    NewEntry& entry, const Rights& rights)
{
    NewRecordStore out;
    if (!rights.gloprkiv) {
        out.check = problem(RecordProblem::no_right, QString::fromUtf16(no_right_text));
        return out;
    }
    out.check = check_record(session, copy, 0);
    if (!out.check.ok())
        return out;

    // Converted before the transaction opens, so a value that cannot be converted throws before
    // any row is appended.
    const EmployeeCopy stored = stored_form(copy);
    kiv::db::Transaction transaction(session);
    kmen.append();
    // The number is left to store_new_employee, which decides it at the moment of storing.
    for (const QString& f : record_fields())
        if (f != u"cprac")
            kmen.replace(f, stored.value(f));
    // The rows of the entry already hold the reserved number, so they are passed as its own;
    // otherwise they would make it look used. With 120 reserved and dependants stored under it, he
    // still gets 120. If another PC has stored 120 meanwhile and it is the highest, he gets 121.
    const NewEmployeeStore given = store_new_employee(session, kmen, entry.ncprac(), entry.rows());
    // The refused row is still in the buffer after the rollback, so revert must take it out. A
    // filled `message` means that no number could be given, an empty one that the store itself was
    // refused.
    if (!given.ok()) {
        transaction.rollback();
        kmen.revert();
        out.store = given.store;
        out.check = given.message.isEmpty()
            ? problem(RecordProblem::refused, given.store.message)
            : problem(RecordProblem::no_number, given.message);
        return out;
    }
    const std::int64_t recno = kmen.recno();
    try {
        // The employee was stored inside the transaction opened above, so a failure here undoes
        // him as well. The rows are rewritten even when the number is the reserved one.
        for (const NumberedRow& row : entry.rows())
            session.exec(QStringLiteral("update %1 set cprac = ? where _recno = ?").arg(row.table),
                { Value(Decimal(given.cprac)), Value(row.recno) });
        transaction.commit();
    } catch (const kiv::db::DbError& e) {
        // The employee's row went with the rollback: the cursor must not show it.
        transaction.rollback();
        kmen.first();
        out.store.cause = kiv::db::StoreCause::engine;
        out.store.engine_code = e.engine_code();
        out.store.engine_text = e.engine_text().isEmpty() ? e.message() : e.engine_text();
        out.store.message = e.message();
        out.check = problem(RecordProblem::refused, e.message());
        return out;
    }
    // Ended only after the commit, so a failure above leaves the entry active with its rows and
    // the same record can be saved again.
    entry.end();
    kmen.go_to(recno);
    out.cprac = given.cprac;
    return out;
}

} // namespace kiv::personnel
