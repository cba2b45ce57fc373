// What the record screens do with one pension-insurance record, without widgets: the working
// copy of the record a screen shows and edits, its column totals, what "Editovat" prepares,
// the copy put back into the record's row (buffered: the screen stores it by its save routine),
// the employee's values shown from the master, the screens' texts and the two prints of the
// marked records. Every record screen (the older form and the 2007 one) builds on these.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "prints/core/print.h"
#include "social/core/eldp_file.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace kiv::social {

// --- the screens' texts -------------------------------------------------------------------
inline const QString record_screen_title = QStringLiteral("Hlášení");
inline const QString fill_one_question
    = QStringLiteral("Chcete vytvořit nový ELDP ?\nVeškerá data u dané osoby budou vymazána");
inline const QString fill_all_question
    = QStringLiteral("Veškeré záznami budou vyplněny znovu .Pokračovat ?");
inline const QString fill_all_tooltip = QStringLiteral("Naplní veškeré záznami znovu");
inline const QString print_marked_notice = QStringLiteral("Vytisknou se jen označené eldp");
inline const QString original_form_question = QStringLiteral("Tisknout na originální tiskopis ?");
inline const QString export_question
    = QStringLiteral("Budou zařazeny ELDP označené Výběr.Chcete pokračovat?");
inline const QString find_prompt = QStringLiteral("Zadejte prosím číslo pracovníka");
inline const QString nothing_to_find = QStringLiteral("Není co hledat");
// Said when an edit is saved for an employee who has no record yet.
inline const QString no_record_to_store = QStringLiteral(
    "Pracovník zatím nemá ELDP, změny nelze uložit. Záznam nejprve vytvořte tlačítkem Naplnit.");

// Asked before a fill replaces records of other years: "ELDP za rok 2007 budou nahrazeny údaji
// roku 2008. Pokračovat ?"
QString other_year_question(const QString& years, int year);
// "Pracovník s číslem: 12x nenalezen"
QString not_found_text(const QString& typed);
// "Soubor c:\eldp.XML byl vytvořen, počet vět: 3", naming the file written with its whole path.
QString export_done_text(int count);

// --- the working copy ---------------------------------------------------------------------
// The record's fields of the older form that a screen shows and edits, in the form's order:
// the head, the person, rows A, B and C, the excluded periods and the selection mark.
const QStringList& record_fields();

// The values of one employee's record as the screen shows them; the edits go here first.
class EldpRecord
{
public:
    // The empty copy: every field its type's empty value, no record behind it.
    EldpRecord();
    // The current row of `reldp` (the empty copy at either end). Every field of the table is
    // copied, those of the 2007 form too.
    static EldpRecord of(const kiv::db::Cursor& reldp);

    int cprac = 0; // the employee of the record, 0 for none
    bool exists = false; // a row of `reldp` stands behind the copy

    kiv::db::Value value(const QString& field) const;
    // A number is rounded to the field's decimals; one too big for the field throws DbError
    // with the Czech reason and leaves the copy as it was.
    void set(const QString& field, const kiv::db::Value& value);
    // "Výběr": `priznak` is 1.
    bool selected() const;
    void set_selected(bool on);

    friend bool operator==(const EldpRecord&, const EldpRecord&) = default;

private:
    QHash<QString, kiv::db::Value> values_;
};

// The sums of rows A, B and C the screen shows under the rows; not stored.
struct ColumnTotals
{
    kiv::decimal::Decimal dex; // excluded days
    kiv::decimal::Decimal inc; // assessment base
    kiv::decimal::Decimal dar; // further count
    friend bool operator==(const ColumnTotals&, const ColumnTotals&) = default;
};
ColumnTotals column_totals(const EldpRecord& record);

// Makes the record of employee `cprac` current in `reldp` (the cursor takes the tag `cprac`);
// false, at the end of the table, when he has none.
bool find_record(kiv::db::Cursor& reldp, int cprac);

// What "Editovat" does to the copy: an empty post office takes the employee's whole town.
void prepare_edit(EldpRecord& record, const QString& trv_mesto);

enum class RecordPutProblem {
    none,
    no_right, // the user may not change payroll data
    no_record, // the employee has no record: nothing to store
    other_record, // the cursor stands on another employee's record
};

struct RecordPut
{
    RecordPutProblem problem = RecordPutProblem::none;
    QString message; // Czech
    bool ok() const { return problem == RecordPutProblem::none; }
};

// Writes the copy's fields into the record's row of `reldp` where the cursor stands: every
// field but the employee number, so what only another screen keeps (the 2007 form's fields)
// goes back as it was read. Buffered; the caller stores it by the save routine, which finds a
// change another user made meanwhile. Refused without the right, without a record, or when
// the cursor stands on another record.
RecordPut put_record(kiv::db::Cursor& reldp, const EldpRecord& record, bool gloprkiv);

// --- the employee's values from the master ----------------------------------------------
struct EldpPerson
{
    int cprac = 0;
    QDate datnar;
    QString r_cislo; // as the screen shows it, through the mask "999999/9999"
    QString rjmeno;
    QString m_nar;
    QString trv_psc;
    QString trv_mesto;
};
// The current row of `kmen` (empty at either end).
EldpPerson person_of(const kiv::db::Cursor& kmen);

// --- the prints of the marked records ---------------------------------------------------
// The form a screen keeps the records on: the older one or that of 2007.
enum class RecordForm { older, form2007 };

// The marked records (`C_TISK`, eldp_print_rows) on the pre-printed form ("teldpor", of the
// 2007 form "teldpor_7") or on plain paper ("teldp", "teldp_7"), previewed and printed;
// nothing marked: "Není co tisknout". The rows carry the totals of rows 1 to 3 besides:
// `sdex`, `sinc`, `sdar`.
kiv::prints::PrintDecl eldp_print(bool original_form, RecordForm form = RecordForm::older);
// The employer as the screen holds it, for the layouts: `gloprmajitel` (the screen's copy of
// the name), `ic`, `vs`, `mesto`, `ulice`, `cpop`, `psc`.
kiv::report::Variables eldp_print_variables(const Employer& employer);

} // namespace kiv::social
