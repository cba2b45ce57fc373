// The liquidation of an absence ("Likvidace"): the amount in crowns an absence of the month
// earns, as a compensation from the hourly average, as a sickness, injury, care or maternity
// benefit from the daily assessment base, or as an amount the clerk types; and the result written
// into the absence row with the mark `prizlik` "A". Rounded up to whole crowns means 0.49 added,
// then half away from zero; rounded means half away from zero to whole crowns.
#pragma once

#include "inputs/core/absence_entry.h"
#include "personnel/core/period.h"
#include "platform/db/cursor.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace kiv::inputs {

// How an absence is priced, by its kind (trimmed, in capitals).
enum class LiquidationWay {
    none, // an empty or unknown kind: nothing happens
    typed, // V, A, P, Y, #, E, &
    compensation, // D, S, T, R, Q, Z, C
    sickness, // N, U with the benefits paid by the employer
    care, // O with the benefits paid by the employer
    maternity, // M with the benefits paid by the employer
};
struct LiquidationChoice
{
    LiquidationWay way = LiquidationWay::none;
    // The benefits are not paid by the employer: this message, then the typed amount.
    std::optional<QString> benefits_off;
};
LiquidationChoice liquidation_way(QStringView typabs, const AbsenceSettings& settings);

// What a liquidation writes into the absence: always the amount and the mark; the daily base
// and the bands only for the benefits priced by their windows.
struct LiquidationResult
{
    Decimal kcsabs;
    std::optional<Decimal> vymzak;
    struct Band
    {
        Decimal days, hours, amount;
    };
    std::optional<Band> niz, str, vys;
};
// Writes the result into the current row of `pabs` (buffered; the caller stores). Refused with
// the Czech text without the right to change payroll data or without a current row.
std::optional<QString> stage_liquidation(
    kiv::db::Cursor& pabs, const LiquidationResult& result, bool right);

// --- compensation from the hourly average ---
// D, S, T, R, Q: hours x average; C: hours x average x 0.6 / 0.75 / 0.9 / 0.95 for 0, 1, 2, more
// dependants; Z: 10 x daily hours x average; each rounded to whole crowns. The kind is read in
// capitals.
Decimal compensation_amount(QChar kind, Decimal pochod, const AbsenceEmployee& employee);
// Why the compensation of this kind cannot be worked out (no hourly average, or for Z no daily
// hours), in Czech, naming where the value is typed; nothing when it can.
std::optional<QString> compensation_refusal(QChar kind, const AbsenceEmployee& employee);
// "Denní průměr: " average, "Počet hodin: " hours, both with the decimal comma.
QString compensation_message(Decimal prunahpz, Decimal pochod);

// --- the typed amount ---
inline const QString typed_amount_prompt = QStringLiteral("Zadejte prosím částku ");
inline const QString typed_amount_title = QStringLiteral("Zadání");
// The amount of a typed text with the decimal comma, or the refusal: "Nepřípustná hodnota" for an
// empty answer or one below 0, and a text of its own for one that is no number (never read as 0)
// or has more than two decimals.
std::variant<Decimal, QString> typed_amount(QStringView typed);
inline const QString not_allowed_text = QStringLiteral("Nepřípustná hodnota");
inline const QString not_allowed_title = QStringLiteral("Hlášeni");

// --- the benefits ---
struct ReducedBases
{
    Decimal ninety; // the 90 % reduced base
    Decimal full; // the full reduced base
};
// The daily base B reduced by the limits L1, L2 and the percentage p between them, each
// rounded up.
ReducedBases reduced_bases(Decimal b, const AbsenceSettings& settings);
struct DailyRates
{
    Decimal low, lower, higher, care, maternity;
};
// 25 % and 69 % of the 90 % base, 69 % of the full base, 69 % of the 90 % base, 69 % of the
// full base; each rounded up.
DailyRates daily_rates(const ReducedBases& bases);
// A band's amount: hours / daily hours x rate, rounded. The daily hours are not 0.
Decimal band_amount(Decimal hours, Decimal denuvaz, Decimal rate);
// Hours proposed for days: daily hours x days, rounded to 2 places.
Decimal proposed_hours(Decimal days, Decimal denuvaz);

// The window of a benefit cannot work without daily hours: the Czech text, or nothing.
std::optional<QString> daily_hours_refusal(const AbsenceEmployee& employee);
// The text of a benefit window's base of 0 or less ("Není stanoven ...").
QString no_daily_base_text();
// A benefit window opens on a daily base of 0 or less: what is missing and where it is typed.
std::optional<QString> missing_daily_base_notice(Decimal base);
inline const QString changed_text = QStringLiteral("Záznam byl změněn ");
inline const QString stored_text = QStringLiteral("Záznam uložen");

// The warning on the decisive quarter: the start lies in a year before today's, or the period
// month is in a later quarter than the start month.
bool quarter_warning_due(QDate datod, int period_month, QDate today);
inline const QString quarter_warning_text
    = QStringLiteral("Pozor na použití denních vyměřovacích základů!");

// The sickness and injury window: three bands of days (low, lower, higher rate), their hours
// and amounts, each confirmed when its hours were left.
class SicknessLiquidation
{
public:
    SicknessLiquidation(
        const Absence& absence, const AbsenceEmployee& employee, const AbsenceSettings& settings);

    Decimal base() const { return base_; }
    // A new base prices the bands already worked out again, so that the amounts stored always
    // belong to the base stored beside them.
    void set_base(Decimal b);
    // "Výpočet, počet kal.dnů: N, počet prac.dnů: M"; each activation proposes the days again.
    QString caption() const;
    void activate();

    Decimal days(int band) const { return days_[band]; }
    Decimal hours(int band) const { return hours_[band]; }
    Decimal amount(int band) const { return amounts_[band]; }
    bool confirmed(int band) const { return confirmed_[band]; }
    bool band_open(int band) const { return open_[band]; }

    // Leaving a band's days (0, 1, 2): the refusal, or the proposed hours.
    std::optional<QString> leave_days(int band, Decimal days);
    // Leaving a band's hours: its amount, the next band's days proposed and opened.
    void leave_hours(int band, Decimal hours);
    // "Dokončit likvidaci": the refusal (a base below 1 among them), or the result.
    std::variant<LiquidationResult, QString> finish() const;

private:
    Decimal rate(int band) const;
    int kaldny_;
    Decimal pocpra_;
    Decimal denuvaz_;
    Decimal base_;
    AbsenceSettings settings_;
    std::array<Decimal, 3> days_ {}, hours_ {}, amounts_ {};
    std::array<bool, 3> confirmed_ {}, open_ { true, false, false };
};

// The care window: paid days, their hours (proposed to 2 places) and the amount at the care rate.
struct CareInput
{
    Decimal base, days, hours;
};
std::variant<LiquidationResult, QString> care_liquidation(
    const CareInput& in, const AbsenceEmployee& employee, const AbsenceSettings& settings);

// The maternity window: every day of the absence inside the period's month at the maternity rate.
int maternity_days(const Absence& absence, const kiv::personnel::Period& period);
std::variant<LiquidationResult, QString> maternity_liquidation(Decimal base, const Absence& absence,
    const AbsenceEmployee& employee, const AbsenceSettings& settings);

} // namespace kiv::inputs
