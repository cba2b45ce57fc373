// Golden case files of the wage engine: one employee's month with its inputs by field name and
// the exact payslip the calculation must write. Format:
//   # comment                        [section]   key = value
// Sections: [settings] (vo, VO.x, P1.x, P2.x, month.x for the period's month row, missing =
// rows left out), [kmen], one [cprap] per part, one [pabs] per absence, one [ptrv] per
// deduction (row numbers 1, 2, ... in order), [run] (current_part, roh_poz A/N, answers: a list
// of A/N), [expect] (outcome computed/refused/nothing, messages: first lines separated by " | ",
// or "none"), [pvl] expected payslip fields (every numeric field not listed must be 0),
// [ptrv.mes] expected month amounts by row number after the run; [review] the clerk's actions on
// the payslip page in order (press = group, a payslip field = typed value, leave = field,
// rate = typed § 36 rate, exekuce = A, answers = A/N queue of the questions that follow) and
// [reviewed] the payslip expected after them (every numeric field not listed must be 0).
#pragma once

#include "calculation/core/payslip.h"
#include "calculation/core/run.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>

namespace kiv::calculation::test {

using Pairs = QList<std::pair<QString, QString>>;

struct PayrollCase
{
    QString title;
    kiv::personnel::Settings settings;
    EmployeeMonth month;
    bool roh_poz = false;
    std::deque<bool> answers;
    QString outcome = QStringLiteral("computed");
    bool check_messages = false;
    QStringList messages;
    Pairs pvl;
    QList<std::pair<std::int64_t, Decimal>> ptrv_mes;
    Pairs review;
    Pairs reviewed;
};

// Reads a case file; throws std::runtime_error naming the file and line on a bad entry.
PayrollCase read_case(const QString& path);

// The settings most cases share (May 2007: 21 working days, holidays on the 1st and 8th,
// minimum wage 8000 and 48.10, state-paid health base 4144, overtime 25 % and 50 %).
kiv::personnel::Settings may_2007_settings();

// Differences of a payslip from the expected fields; every numeric field not listed must be 0.
QStringList payslip_differences(const Payslip& actual, const Pairs& expected);

// One field set from its text by name (the descriptor tables of the engine); throws on an
// unknown field or a value that does not parse.
void set_employee_field(Employee& e, const QString& name, const QString& value);
void set_part_field(Part& p, const QString& name, const QString& value);
void set_payslip_field(Payslip& p, const QString& name, const QString& value);
Decimal dec(const QString& text);
QDate date_of(const QString& text);

} // namespace kiv::calculation::test
