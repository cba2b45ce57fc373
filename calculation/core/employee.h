// What the calculation reads of an employee's master row (`kmen`): the personnel fields it
// needs and the payroll fields. Amounts in crowns, hours in hours, days in days; flags are the
// one-letter texts "A"/"N" as stored.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

#include <span>

namespace kiv::calculation {

using kiv::decimal::Decimal;

struct Employee
{
    int cprac = 0;
    QString jmeno, prijmeni;
    int druh_pom = 0;        // kind of employment: 1-4 employment, 7, 8, 9 agreements, 0 officer
    int kateg = 0;           // category; 3 = THP
    QDate nastup;            // date of entry
    QDate ppdo;              // end of a fixed-term employment
    QString praccykl;        // "N": not the standard working cycle
    QString clen;            // partner or member
    int odbory = 0;          // 1 = union member
    int tzp = 0;             // 3 = exempt from the minimum health base
    int vyz_osoby = 0;
    QString cstred;          // cost centre
    // payroll fields
    QString mistvyp;
    Decimal zakmzdat, zakmzdad, osobhod, pvedeni, pzvlast, denuvaz;
    QString plasva, prohlaseni;
    Decimal onedmin, oinvalida, ostudent, omanzel, odeti;
    QString kodpoj, pojistovna, zp_stat, zp_min, sp_ucast;
    Decimal pripocet, zaltrv, zvlprisp, dovnar, dovcer, dovkra, pripojist, zivpoj;
    Decimal prunahpz, prumold, prudnpz, vymzold, prisp, nahrdob;
    bool celkmzdy = false;
    Decimal hod_end, hod_dpc, zalmes, celkemph;

    friend bool operator==(const Employee&, const Employee&) = default;
};

// One field of the employee as the calculation reads it, by its column name.
struct EmployeeField
{
    enum class Type { Integer, Number, Text, Date, Logical };
    const char* name;
    Type type;
    int Employee::*integer = nullptr;
    Decimal Employee::*number = nullptr;
    QString Employee::*text = nullptr;
    QDate Employee::*date = nullptr;
    bool Employee::*logical = nullptr;
};
std::span<const EmployeeField> employee_fields();
const EmployeeField* employee_field(QStringView name);

} // namespace kiv::calculation
