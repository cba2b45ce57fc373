// The employee record: the working copy of one employee that the record form edits, its entry
// rules, and its store. The copy holds the 105 fields the form stores (every field of `kmen`
// but `celkmzdy`, `hod_dpc` and `hod_end`) and the display text of each coded field.
//
// An edit writes into the row only the fields the user changed since "Editovat" (the copy read
// then against the copy saved), over the row as it is on the disk at that moment; so a change
// that another form or PC stored meanwhile in a field this user left alone (the payroll part,
// the advance, a removal from the staff) is kept. A new employee is stored with his number in
// one transaction together with the dependants and concurrent employments entered for him.
#pragma once

#include "personnel/core/employee_number.h"
#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kiv::personnel {

// The fields the record form stores, in the table's order.
const QStringList& record_fields();

// The display texts of the coded fields: the field name with "t" appended.
const QStringList& record_display_texts();

class EmployeeCopy
{
public:
    // Every field empty, every display text empty (the form's `vycisti`).
    EmployeeCopy();

    // `napln`: every stored field of the current row of `kmen`, the accounting unit without
    // surrounding blanks, and the display texts from the codes.
    static EmployeeCopy napln(const kiv::db::Cursor& kmen);
    void vycisti();

    kiv::db::Value value(QStringView field) const;
    QString text(QStringView field) const { return value(field).text(); }
    kiv::decimal::Decimal number(QStringView field) const { return value(field).number(); }
    int integer(QStringView field) const { return int(value(field).integer()); }
    QDate date(QStringView field) const { return value(field).date(); }
    // Sets a field, converted to its type (texts without trailing blanks, numbers rounded to
    // the field's decimals); texts are cut to the field's width when written (stored_form). A
    // number that does not fit the field throws kiv::db::DbError with a Czech message; an
    // unknown field too.
    void set(QStringView field, const kiv::db::Value& value);

    // "druh_pomt", "pohlt", ...
    QString display(QStringView text_name) const;
    // A code chosen from a list: the field and its display text (empty when the code has
    // none). `stav` takes the words of the sex shown in `pohlt`.
    void choose_code(QStringView field, int code);
    // The sex and its text: 1 "muž", anything else 0 "žena".
    void set_sex(int pohl);
    // The display texts from the codes, as napln sets them.
    void fill_display_texts();

    friend bool operator==(const EmployeeCopy& a, const EmployeeCopy& b)
    {
        return a.values_ == b.values_;
    }

private:
    friend EmployeeCopy stored_form(const EmployeeCopy& copy);
    QList<kiv::db::Value> values_;
    QHash<QString, QString> display_;
};

// Whether the sex text reads as a man's ("muž", regardless of case and surrounding blanks),
// which decides the words of the marital-status list.
bool shows_man(const QString& pohlt);

// --- entry rules ---------------------------------------------------------------------------
inline constexpr const char16_t* denuvaz_too_high = u"Maximální denní úvazek je 8 hodin";
inline constexpr const char16_t* praccykl_refused = u"Nevyhovující hodnota prac.cyklu ";
inline constexpr const char16_t* no_birth_number = u"Není vyplněno rodné číslo !!";
inline constexpr const char16_t* duplicate_birth_number
    = u"Toto rodné číslo již existuje !!\n Ukončit zadávání ?";
// Said when a typed birth number is not valid: the sex and the birth date stay as they were.
inline constexpr const char16_t* invalid_birth_number
    = u"Rodné číslo není platné. Zkontrolujte pohlaví a datum narození.";

// Daily working hours above 8 are refused; 8 and less, fractions included, pass.
bool denuvaz_allowed(kiv::decimal::Decimal hours);
// The working cycle without surrounding blanks in capitals when it is "A" or "N" (either
// case); nothing for anything else, the empty value included.
std::optional<QString> praccykl_value(const QString& typed);

// What a birth number gives the record: `pohl` 1 for a man, else 0, and the date of birth
// (the empty date for a number that is not valid).
struct BirthNumberFacts
{
    bool valid = false;
    int pohl = 0;
    QDate datnar;
};
BirthNumberFacts birth_number_facts(const QString& r_cislo);

// Whether a live row of `kmen` other than `except` (0: none excepted) has the birth number,
// both compared without surrounding blanks, whatever filter a form has set. An empty number
// is never found.
bool birth_number_taken(kiv::db::Session& session, const QString& r_cislo, std::int64_t except);

// The copy as it is written into the row: the accounting unit without surrounding blanks, the
// postcodes in their stored form (a blank after the third digit), texts cut to their widths.
EmployeeCopy stored_form(const EmployeeCopy& copy);

// --- the list of employees ------------------------------------------------------------------
// The kind-of-employment filter of the list: only `druh_pom` equal to the code, or everyone.
void filter_by_kind(kiv::db::Cursor& kmen, std::optional<int> druh_pom);
// The find in the number order: the typed text read as a whole number (its leading digits, 0
// when it has none) and the row with that number made current. When none has it, the row
// that was current stays current and the answer is false.
bool find_by_number(kiv::db::Cursor& kmen, const QString& typed);

// --- storing ------------------------------------------------------------------------------
enum class RecordProblem {
    none,
    no_right,
    no_birth_number, // "Není vyplněno rodné číslo !!"
    duplicate_birth_number, // the question "Toto rodné číslo již existuje !!..."
    daily_hours, // "Maximální denní úvazek je 8 hodin"
    working_cycle, // "Nevyhovující hodnota prac.cyklu "
    not_found, // the edited row is gone
    refused, // the store was refused (see `store`)
    no_number, // no employee number left
};

struct RecordCheck
{
    RecordProblem problem = RecordProblem::none;
    QString message;
    bool ok() const { return problem == RecordProblem::none; }
};

// The tests of "Uložit" before anything is written, in order: the birth number filled in, and
// for an edit (`recno` the edited row) no other employee with the same birth number; then the
// entry rules of the daily hours and the working cycle for the values being written.
RecordCheck check_record(kiv::db::Session& session, const EmployeeCopy& copy, std::int64_t recno,
    const EmployeeCopy* at_edit = nullptr);

// The fields in which the stored forms of two copies differ.
QStringList changed_fields(const EmployeeCopy& at_edit, const EmployeeCopy& edited);

// An edit: after check_record, puts into the buffer of the row `recno` of `kmen`, as that row
// is on the disk now, every field in which `edited` differs from `at_edit` (the copy read at
// "Editovat"); the row is current afterwards. The caller stores it by the save routine; no
// change gives nothing to store.
RecordCheck stage_record_changes(kiv::db::Session& session, kiv::db::Cursor& kmen,
    std::int64_t recno, const EmployeeCopy& at_edit, const EmployeeCopy& edited,
    const Rights& rights);

// Rows stored for a new employee before he is: his dependants and concurrent employments,
// entered under the number reserved for him at "Nový". They are re-keyed with him when he is
// stored and marked deleted when his entry is given up, so they never pass to anyone else.
class NewEntry
{
public:
    void begin(int ncprac);
    void end();
    bool active() const { return active_; }
    int ncprac() const { return ncprac_; }
    void note_row(const QString& table, std::int64_t recno);
    const QList<NumberedRow>& rows() const { return rows_; }

private:
    bool active_ = false;
    int ncprac_ = 0;
    QList<NumberedRow> rows_;
};

// Gives a new entry up: the rows stored for it are marked deleted, in one transaction, and the
// entry ends. False (with the engine's reason) when that could not be stored; the entry then
// stays, to be given up again.
bool discard_new_entry(kiv::db::Session& session, NewEntry& entry, QString* error = nullptr);

struct NewRecordStore
{
    RecordCheck check;
    kiv::db::StoreResult store; // the refused store when check.problem is refused
    int cprac = 0; // the number given
    bool ok() const { return check.ok(); }
};

// A new employee: after check_record, appends a row to `kmen` with the stored form of the copy
// and stores it, in one transaction, with the number reserved at "Nový" when that is still
// free (else the next one), re-keying the rows of `entry` to that number; the entry ends and
// the new row is current. On a refusal nothing is stored, the appended row is taken back out
// of the buffer and the entry goes on.
NewRecordStore store_new_record(kiv::db::Session& session, kiv::db::Cursor& kmen,
    const EmployeeCopy& copy, NewEntry& entry, const Rights& rights);

} // namespace kiv::personnel
