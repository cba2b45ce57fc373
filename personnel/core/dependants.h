// The two lists of an employee kept beside his record: his dependants (`vyzosoby`) and his
// concurrent employments (`soubpp`). Rows are only added and deleted, never edited, and are
// stored at once, apart from the record's own "Uložit". While a new employee is being entered
// they hang on the number reserved for him and are noted in his NewEntry, so that his store
// re-keys them and a cancelled entry removes them.
#pragma once

#include "personnel/core/employee_record.h"
#include "personnel/core/rights.h"
#include "platform/db/cursor.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace kiv::personnel {

// The window's rows: those of the employee `cprac`, or, while a new employee is entered, only
// the rows stored for that entry.
void show_rows_of(kiv::db::Cursor& table, int cprac, const NewEntry* entry = nullptr);

struct Dependant
{
    QString jmeno;
    QDate dat_nar;
    kiv::decimal::Decimal invalidita;
    QString rodci;
    int druh = 0; // 0 a child, 1 the spouse
};

// Appends a dependant of `cprac` to the buffer of `vyzosoby`: the name without surrounding
// blanks; the birth date and birth number only when a birth number was given (else both stay
// empty, whatever date was typed); the disability figure and the kind. Nothing is tested but
// the right and the sizes: an empty name is stored too. Gives a Czech reason when refused
// (nothing appended), else an empty text. The caller stores it by the save routine.
QString stage_dependant(kiv::db::Cursor& vyzosoby, int cprac, const Dependant& dependant,
    const Rights& rights);

struct ConcurrentEmployment
{
    QString pp; // "Typ", as typed
    QString str; // cost centre, as typed or chosen
    QString uvazek; // "Úvazek", as typed
    std::optional<int> kateg; // the category chosen; none: 3 (THP)
};

// The number a typed working time begins with (decimal comma; blanks before it skipped), 0
// when it begins with none: "0,5 úvazku" is 0.5, "půl" is 0.
kiv::decimal::Decimal leading_number(QStringView typed);

// Appends a concurrent employment of `cprac` to the buffer of `soubpp`, as stage_dependant.
QString stage_concurrent(kiv::db::Cursor& soubpp, int cprac,
    const ConcurrentEmployment& employment, const Rights& rights);

} // namespace kiv::personnel
