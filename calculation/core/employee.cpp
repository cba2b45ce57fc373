/*
 * Maps column names to members of Employee, so that a field can be reached by its name at run
 * time. Each table entry joins a name and a type with one member pointer; a reader looks at the
 * type first and then uses the pointer that belongs to it, the others being null. The table is
 * constant and shared by both lookup functions.
 */
#include "calculation/core/employee.h"

#include <array>

namespace kiv::calculation {

namespace {
using T = EmployeeField::Type;
using E = Employee;
// These helpers fill EmployeeField by position: integer, number, text, date, logical. Each nullptr
// skips one earlier pointer, so a change of the member order there has to be repeated here.
constexpr EmployeeField i(const char* n, int E::*m) { return {n, T::Integer, m}; }
constexpr EmployeeField d(const char* n, Decimal E::*m) { return {n, T::Number, nullptr, m}; }
constexpr EmployeeField t(const char* n, QString E::*m)
{
    return {n, T::Text, nullptr, nullptr, m};
}
constexpr EmployeeField dt(const char* n, QDate E::*m)
{
    return {n, T::Date, nullptr, nullptr, nullptr, m};
}
constexpr EmployeeField b(const char* n, bool E::*m)
{
    return {n, T::Logical, nullptr, nullptr, nullptr, nullptr, m};
}

// A member of Employee can be found by name only when it has an entry here; a new field needs
// both.
const std::array fields = {
    i("cprac", &E::cprac),         t("jmeno", &E::jmeno),         t("prijmeni", &E::prijmeni),
    i("druh_pom", &E::druh_pom),   i("kateg", &E::kateg),         dt("nastup", &E::nastup),
    dt("ppdo", &E::ppdo),          t("praccykl", &E::praccykl),   t("clen", &E::clen),
    i("odbory", &E::odbory),       i("tzp", &E::tzp),             i("vyz_osoby", &E::vyz_osoby),
    t("cstred", &E::cstred),       t("mistvyp", &E::mistvyp),     d("zakmzdat", &E::zakmzdat),
    d("zakmzdad", &E::zakmzdad),   d("osobhod", &E::osobhod),     d("pvedeni", &E::pvedeni),
    d("pzvlast", &E::pzvlast),     d("denuvaz", &E::denuvaz),     t("plasva", &E::plasva),
    t("prohlaseni", &E::prohlaseni), d("onedmin", &E::onedmin),   d("oinvalida", &E::oinvalida),
    d("ostudent", &E::ostudent),   d("omanzel", &E::omanzel),     d("odeti", &E::odeti),
    t("kodpoj", &E::kodpoj),       t("pojistovna", &E::pojistovna), t("zp_stat", &E::zp_stat),
    t("zp_min", &E::zp_min),       t("sp_ucast", &E::sp_ucast),   d("pripocet", &E::pripocet),
    d("zaltrv", &E::zaltrv),       d("zvlprisp", &E::zvlprisp),   d("dovnar", &E::dovnar),
    d("dovcer", &E::dovcer),       d("dovkra", &E::dovkra),       d("pripojist", &E::pripojist),
    d("zivpoj", &E::zivpoj),       d("prunahpz", &E::prunahpz),   d("prumold", &E::prumold),
    d("prudnpz", &E::prudnpz),     d("vymzold", &E::vymzold),     d("prisp", &E::prisp),
    d("nahrdob", &E::nahrdob),     b("celkmzdy", &E::celkmzdy),   d("hod_end", &E::hod_end),
    d("hod_dpc", &E::hod_dpc),     d("zalmes", &E::zalmes),       d("celkemph", &E::celkemph),
};
} // namespace

std::span<const EmployeeField> employee_fields()
{
    return fields;
}

// The match is exact and case-sensitive: "CPRAC" or a name with a trailing blank gives nullptr,
// which the caller must test. A pointer found refers into the static table and is not to be freed.
const EmployeeField* employee_field(QStringView name)
{
    for (const EmployeeField& f : fields)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

} // namespace kiv::calculation
