// The employer's settings as one typed value, read once from the settings table `minfo` and
// handed to whoever needs them (calculation, absences, closings, prints). Rows are found by
// their key `klic`, never by their place. Members keep the column names of their row; each
// comment says what the column means there. Amounts are Czech crowns.
// Interpretation (flags, methods, per-cent texts) lives in the named functions below, so no
// reader compares letters of `minfo` itself.
#pragma once

#include "personnel/core/calendar.h"
#include "personnel/core/period.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <array>
#include <optional>

namespace kiv::personnel {

using kiv::decimal::Decimal;

// Row keys of `minfo`.
inline constexpr const char16_t* klic_vo = u"VO";
inline constexpr const char16_t* klic_p1 = u"P1";
inline constexpr const char16_t* klic_p2 = u"P2";
// The key of a month row: "01" to "12".
QString month_klic(int month);

// Row "VO": employer, account I, minimum wages (its `obsah1`, the period, is Settings::vo).
struct SettingsVO
{
    QString ulice; // street of the employer's address
    QString popc; // house number
    QString posta; // postcode ("NNN NN") followed by the town
    QString banka; // name of bank I
    QString ucet; // account I: [prefix-]number/bank code
    QString ksymbol; // constant symbol of the employer's payments
    Decimal mm_mes; // monthly minimum wage, Kč
    Decimal mm_hod; // hourly minimum wage, Kč
    Decimal ddnp; // first reduction limit of the daily base of sickness benefits, Kč a day
    QString kod1; // survey flag: "A" = the employer takes part in the earnings survey
    friend bool operator==(const SettingsVO&, const SettingsVO&) = default;
};

// Row "P1": identification, overtime, social security.
struct SettingsP1
{
    QString obsah1; // overtime supplement rate 1, per cent, as a text of digits
    Decimal ddnp; // per cent of the daily base between the first and the second limit
    Decimal mm_mes; // yearly limit of overtime hours; 0 = no limit
    QString posta; // IČ, the employer's identification number (digits)
    QString banka; // DIČ, the tax identification number
    QString ucet; // telephone
    QString ksymbol; // pay day
    QString text5; // seat of the district social-security administration
    QString ulice; // variable symbol assigned by the social-security administration
    QString popc; // district number at the social-security administration (its notices)
    QString kod5; // account of social-insurance payments: "1" account I, "2" account II
    QString prum5; // "A": pay and hours of holiday taken count into the average earnings
    Decimal saz1; // rate of the employer's accident insurance, per mille
    QString prum4; // "A": the union fee is computed on the sickness benefits too
    friend bool operator==(const SettingsP1&, const SettingsP1&) = default;
};

// Row "P2": overtime rate 2, second sickness limit, state-paid health base, supplements.
// The names of supplements 1 to 7 are in banka, tiskarna, ulice, posta, text5, text6, text7.
struct SettingsP2
{
    QString obsah1; // overtime supplement rate 2, per cent, as a text of digits
    Decimal ddnp; // second reduction limit of the daily base, Kč a day
    Decimal mm_mes; // assessment base of health insurance paid by the state, Kč
    QString ucet; // "A" or "a": the absence form computes sickness, care, maternity benefits
    QString banka; // name of supplement 1
    QString tiskarna; // name of supplement 2
    QString ulice; // name of supplement 3
    QString posta; // name of supplement 4
    QString text5; // name of supplement 5
    QString text6; // name of supplement 6
    QString text7; // name of supplement 7
    Decimal saz1, saz2, saz3, saz4, saz5, saz6, saz7; // rates of supplements 1 to 7
    QString kod1, kod2, kod3, kod4, kod5, kod6, kod7; // methods of supplements 1 to 7
    QString prum1, prum2, prum3, prum4, prum5, prum6, prum7; // "N": left out of the averages
    friend bool operator==(const SettingsP2&, const SettingsP2&) = default;
};

// The calendar columns of a month row "01" to "12".
struct SettingsMonth
{
    QString obsah1; // working days of the month, holidays not counted, two digits
    int obsah2 = 0; // public holidays that fall on working days
    int sv1 = 0; // day of the month of the first such holiday, 0 when none
    int sv2 = 0; // of the second
    int sv3 = 0; // of the third
    friend bool operator==(const SettingsMonth&, const SettingsMonth&) = default;
};

// Row "01" also holds bank II, account II and the weekly working hours.
struct Settings01
{
    QString banka; // name of bank II
    QString ucet; // account II: [prefix-]number/bank code
    Decimal mm_hod; // weekly working hours of the employer
    friend bool operator==(const Settings01&, const Settings01&) = default;
};

// How a wage supplement is computed from the hours typed for it; each amount is rounded to
// whole crowns by the calculation.
enum class SupplementMethod {
    ByAverage, // "P": hours x average hourly earnings x rate / 100
    ByMonthlyWage, // "S": hours x rate / 100 x hourly wage derived from the monthly wage
    PerHour, // "" : hours x rate (Kč an hour)
    NotComputed, // any other method
};

struct Supplement
{
    int number = 0; // 1 to 7
    QString name; // caption of the supplement's hours box
    Decimal rate; // unit set by the method
    QString kod; // method as stored
    SupplementMethod method = SupplementMethod::PerHour;
    bool in_average = true; // false when its average flag is "N"
};

struct Settings
{
    QString vo; // the current payroll period, "VO" obsah1 as stored (trimmed)
    SettingsVO row_vo;
    SettingsP1 row_p1;
    SettingsP2 row_p2;
    Settings01 row_01;
    std::array<SettingsMonth, 12> months; // "01" to "12"

    // Which rows the table holds; a missing row reads as empty and is never written.
    bool has_vo = false;
    bool has_p1 = false;
    bool has_p2 = false;
    std::array<bool, 12> has_month {};

    friend bool operator==(const Settings&, const Settings&) = default;

    // The current period, or nothing when the stored text is not a valid period.
    std::optional<Period> period() const;
    // The month row of a month 1..12.
    const SettingsMonth& month_row(int month) const { return months.at(month - 1); }
    SettingsMonth& month_row(int month) { return months.at(month - 1); }
    // The calendar of a month 1..12 as numbers (working days read from their text, 0 when
    // it is not a number).
    MonthCalendar calendar(int month) const;

    // --- interpreted values ---
    Decimal minimum_wage_month() const { return row_vo.mm_mes; }
    Decimal minimum_wage_hour() const { return row_vo.mm_hod; }
    // Overtime supplement rates 1 and 2, per cent (0 when the stored text is not a number).
    Decimal overtime_rate1() const;
    Decimal overtime_rate2() const;
    // Yearly limit of overtime hours; 0 = no limit.
    Decimal overtime_limit_year() const { return row_p1.mm_mes; }
    // Assessment base of health insurance paid by the state.
    Decimal state_health_base() const { return row_p2.mm_mes; }
    // Reduction limits of the daily base of sickness benefits and the per cent between them.
    Decimal sickness_limit1() const { return row_vo.ddnp; }
    Decimal sickness_limit_percent() const { return row_p1.ddnp; }
    Decimal sickness_limit2() const { return row_p2.ddnp; }
    // Accident insurance rate of the employer, per mille.
    Decimal accident_insurance_rate() const { return row_p1.saz1; }
    // "A" in P1 prum4: the union fee is also computed on the sickness benefits.
    bool union_fee_on_sickness_benefits() const;
    // "A" in P1 prum5: holiday taken counts into the average earnings.
    bool holiday_in_average() const;
    // "A" or "a" in P2 ucet: the absence form computes the benefits; otherwise they are typed.
    bool benefits_computed() const;
    // "A" in VO kod1: the employer takes part in the survey of average earnings.
    bool takes_part_in_survey() const;
    // Supplement 1 to 7 and all seven in order.
    Supplement supplement(int number) const;
    std::array<Supplement, 7> supplements() const;
};

// The method of a supplement as its stored text names it.
SupplementMethod supplement_method(const QString& kod);

} // namespace kiv::personnel
