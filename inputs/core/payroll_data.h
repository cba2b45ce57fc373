// The payroll data of one employee as the payroll data form keeps them (`mzudaje`): a working copy
// of the payroll fields of his `kmen` row, filled when the employee is loaded and written back
// only by Save, with the checks Save makes first: the place of payment one of "P", "PK", "U",
// "SP"; a flag "A", "N" or empty; the insurer's code one of the code list `zdpoj` (or empty).
// Amounts in crowns, hours and days two decimals, as the fields are declared.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace kiv::inputs {

struct PayrollField
{
    const char* field;
    const char16_t* caption; // empty: no box of its own (carried unchanged)
};

// The fields of the working copy in the order of the form, with their captions.
inline constexpr PayrollField payroll_data_fields[] = {
    { "mistvyp", u"Místo výplaty(P/U/SP/PK)" },
    { "zakmzdat", u"Měsíční mzda" },
    { "zakmzdad", u"Hodinová mzda" },
    { "osobhod", u"Osobní ohodnocení" },
    { "pvedeni", u"Příplatek za vedení" },
    { "pzvlast", u"Zvlášť příplatek" },
    { "denuvaz", u"Denní úvazek (hod.)" },
    { "plasva", u"Placen svátek (A/N)" },
    { "prohlaseni", u"Prohlášení podepsal (A/N)" },
    { "onedmin", u"-základní část/měsíc" },
    { "oinvalida", u"-invalidita/měsíc" },
    { "ostudent", u"-student/měsíc" },
    { "omanzel", u"-manžel(ka)/rok" },
    { "odeti", u"-daň.zvýhodnění/měsíc(dítě)" },
    { "kodpoj", u"Zdravotní pojišťovna(kód,text)" },
    { "pojistovna", u"" },
    { "zp_stat", u"ZP plátcem je stát (A/N)?" },
    { "zp_min", u"ZP min.vyněřovací základ (A/N)?" },
    { "sp_ucast", u"SP účasten trvale(A/N)?" },
    { "pripocet", u"Připoč. dan. položka" },
    { "zaltrv", u"Záloha" },
    { "zvlprisp", u"Zvláštní příplatek" },
    { "dovnar", u"Dovolená   nárok" },
    { "dovcer", u"čerpání" },
    { "dovkra", u"krácení" },
    { "pripojist", u"Příspěvek na PP" },
    { "zivpoj", u"Příspěvek na ŽP" },
    { "prunahpz", u"Hodinový průměr" },
    { "prumold", u"starší" },
    { "prudnpz", u"Denní vyměřovací základ (DNP)" },
    { "vymzold", u"starší" },
    { "prisp", u"Stálé % prémií" },
    { "nahrdob", u"Náhradní doba" },
    { "celkmzdy", u"Celkem mzda na spoření" },
    { "hod_end", u"Počet odpracovaných hodin u DPP" },
    { "hod_dpc", u"Počet hodin u DPČ" },
    { "opp", u"" },
    { "ourok", u"" },
};

// The working copy: one value per field of payroll_data_fields.
class PayrollData
{
public:
    // The empty copy (no employee): every field its type's empty value.
    PayrollData();
    // The current row of `kmen` (the empty copy at either end).
    static PayrollData of(const kiv::db::Cursor& kmen);

    int cprac = 0; // the employee the copy belongs to, 0 for none
    kiv::db::Value value(const QString& field) const;
    void set(const QString& field, const kiv::db::Value& value);
    friend bool operator==(const PayrollData&, const PayrollData&) = default;

private:
    QHash<QString, kiv::db::Value> values_;
};

// The place-of-payment choice: the prompt "Místo výplaty", then "P-Pošta", "U-Banka",
// "SP-Sporožiro", "PK-Pokladna"; line 0 puts nothing.
const QStringList& place_of_payment_lines();
std::optional<QString> place_of_payment_of_line(int line);

enum class PayrollDataProblem { none, no_right, place_of_payment, flag, insurer, no_employee };

struct PayrollDataCheck
{
    PayrollDataProblem problem = PayrollDataProblem::none;
    QString message; // Czech
    QString field; // the field concerned
    bool ok() const { return problem == PayrollDataProblem::none; }
};

// The checks of Save before its question: the place of payment ("Nepřípustná hodnota v místě
// výplaty "), the flags, the insurer's code against `zdpoj`.
PayrollDataCheck check_payroll_data(kiv::db::Session& session, const PayrollData& data);

// Writes every field of the copy but `hod_end` into the employee's row of `kmen` (the cursor
// stands on it), the place of payment trimmed and in capitals, the flags as "A"/"N", the codes
// trimmed; buffered, the caller stores by the save routine. Refused without `gloprkiv`, when the
// checks fail or the cursor stands on another employee.
PayrollDataCheck put_payroll_data(kiv::db::Session& session, kiv::db::Cursor& kmen,
    const PayrollData& data, const kiv::personnel::Rights& rights);

// The page of the labour law (paragraph 75 of Act No. 262/2006) that the form's link opens.
inline const QString labour_law_page
    = QStringLiteral("https://www.zakonyprolidi.cz/cs/2006-262#p75");

} // namespace kiv::inputs
