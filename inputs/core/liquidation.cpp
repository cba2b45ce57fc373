/*
 * Works out what an absence pays and writes the result into its row. liquidation_way picks the way
 * from the absence kind; the amount then comes from typed text, from hourly compensation, or from
 * a daily base that is reduced, turned into daily rates and priced by hours or days.
 * SicknessLiquidation holds the state of a three-band calculation filled in step by step, while
 * care and maternity are computed in one call. All benefit ways end in a LiquidationResult, which
 * stage_liquidation puts into the cursor without storing it.
 */
#include "inputs/core/liquidation.h"

#include "common/format.h"

namespace kiv::inputs {

using kiv::db::Value;

namespace {
const Decimal zero;

// The null test comes first so that an absent character never counts as one of the letters.
bool in(QChar c, QStringView letters)
{
    return !c.isNull() && letters.contains(c);
}

QString whole_text(Decimal d)
{
    return kiv::common::format_number(d);
}
} // namespace

// Chooses the way by the single letter of the kind, blanks and case ignored; an empty, longer or
// unlisted kind gets the default choice. The kinds N, U, O and M depend on the setting davkynpano:
// unless it is exactly "A", they fall back to a typed amount together with a notice for the clerk.
LiquidationChoice liquidation_way(QStringView typabs, const AbsenceSettings& settings)
{
    const QString kind = typabs.trimmed().toString().toUpper();
    if (kind.size() != 1)
        return {};
    const QChar k = kind.at(0);
    const bool paid = settings.davkynpano == u"A";
    const QString off = QStringLiteral("Není zapnuto v konfiguraci proplácet dávky NP \n");
    if (in(k, u"VAPY#E&"))
        return { LiquidationWay::typed, std::nullopt };
    if (in(k, u"DSTRQZC"))
        return { LiquidationWay::compensation, std::nullopt };
    if (in(k, u"NU"))
        return paid ? LiquidationChoice { LiquidationWay::sickness, std::nullopt }
                    : LiquidationChoice { LiquidationWay::typed,
                          off + QStringLiteral(" Výpočet se provede zádáním částky") };
    if (k == u'O' || k == u'M')
        return paid
            ? LiquidationChoice { k == u'O' ? LiquidationWay::care : LiquidationWay::maternity,
                  std::nullopt }
            : LiquidationChoice { LiquidationWay::typed,
                  off + QStringLiteral(" Výpočet se provede zadáním částky") };
    return {};
}

std::optional<QString> stage_liquidation(
    kiv::db::Cursor& pabs, const LiquidationResult& r, bool right)
{
    // Both refusals stand before the first replace, so a refused call leaves the row untouched.
    if (!right)
        return QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly beze změny.");
    if (pabs.eof() || pabs.bof())
        return QStringLiteral("Není vybrána žádná nepřítomnost.");
    pabs.replace(u"kcsabs", Value(r.kcsabs));
    pabs.replace(u"prizlik", Value(QStringLiteral("A")));
    // A new result replaces the whole earlier one: what this way does not price is 0.
    pabs.replace(u"vymzak", Value(r.vymzak.value_or(zero)));
    // Writes one band into its three fields. A band missing from the result is written as zeros,
    // so figures of an earlier liquidation cannot survive beside the new total.
    auto band = [&pabs](const std::optional<LiquidationResult::Band>& b, const char* d,
                    const char* h, const char* k) {
        const LiquidationResult::Band v = b.value_or(LiquidationResult::Band {});
        pabs.replace(QString::fromLatin1(d), Value(v.days));
        pabs.replace(QString::fromLatin1(h), Value(v.hours));
        pabs.replace(QString::fromLatin1(k), Value(v.amount));
    };
    band(r.niz, "dniniz", "hodniz", "kcniz");
    band(r.str, "dnistr", "hodstr", "kcstr");
    band(r.vys, "dnivys", "hodvys", "kcvys");
    return std::nullopt;
}

Decimal compensation_amount(QChar letter, Decimal pochod, const AbsenceEmployee& e)
{
    const QChar kind = letter.toUpper();
    // Kind Z pays ten working days whatever pochod says: 8 hours a day at 150 gives 10 * 8 * 150 =
    // 12000.
    if (kind == u'Z')
        return (Decimal(10) * e.denuvaz * e.prunahpz).round_half_away(0);
    if (kind == u'C') {
        const int n = e.vyz_osoby;
        // The share grows with the number of persons, and a negative count is treated as none.
        // With 16 hours at 150 and one person the result is 16 * 150 * 0.75 = 1800.
        const Decimal share = n <= 0 ? Decimal::from_scaled(60, 2)
            : n == 1                 ? Decimal::from_scaled(75, 2)
            : n == 2                 ? Decimal::from_scaled(90, 2)
                                     : Decimal::from_scaled(95, 2);
        return (pochod * e.prunahpz * share).round_half_away(0);
    }
    return (pochod * e.prunahpz).round_half_away(0);
}

// To be asked before compensation_amount, which has no checks of its own and would return 0 for an
// empty average. The daily hours matter for kind Z alone, as only its formula uses them.
std::optional<QString> compensation_refusal(QChar kind, const AbsenceEmployee& e)
{
    if (e.prunahpz <= zero)
        return QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn hodinový průměr, "
                              "náhradu nelze vypočítat.\nDoplňte prosím „Hodinový průměr“ v okně "
                              "„Mzdové údaje“ a likvidaci zopakujte.");
    if (kind.toUpper() == u'Z' && e.denuvaz <= zero)
        return QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn denní úvazek, náhradu "
                              "nelze vypočítat.\nDoplňte prosím „Denní úvazek (hod.)“ v okně "
                              "„Mzdové údaje“ a likvidaci zopakujte.");
    return std::nullopt;
}

QString compensation_message(Decimal prunahpz, Decimal pochod)
{
    return QStringLiteral("Denní průměr: ") + whole_text(prunahpz) + u'\n'
        + QStringLiteral("Počet hodin: ") + whole_text(pochod);
}

// Returns the amount, or the refusal to show. Empty and negative input are refused; zero is
// accepted.
std::variant<Decimal, QString> typed_amount(QStringView typed)
{
    QString t = typed.trimmed().toString();
    if (t.isEmpty())
        return not_allowed_text;
    // Thousands may stand apart; a third decimal is refused, never rounded away.
    QString why;
    const std::optional<Decimal> v = common::parse_number(t, 2, &why);
    // Only this reason is passed on in the parser's own words; other failures get the message
    // below, which quotes the typed text.
    if (!v && why == QString::fromUtf16(common::number_too_many_decimals))
        return why;
    if (!v)
        return QStringLiteral("Zadaný text „%1“ není částka. Zadejte prosím číslo.")
            .arg(typed.trimmed().toString());
    if (v->is_negative())
        return not_allowed_text;
    return *v;
}

// Reduces the daily base in two forms: ninety counts the part up to the first limit at 90 %, full
// counts it whole. Between the limits dnppro percent counts, and anything above the second limit
// is dropped. With limits 500 and 700, 60 percent and a base of 800, between is 200, so ninety is
// 450 + 120 = 570 and full is 500 + 120 = 620. The second limit must not be below the first, or
// between turns negative.
ReducedBases reduced_bases(Decimal b, const AbsenceSettings& s)
{
    const Decimal l1 = s.maxdnp;
    const Decimal l2 = s.maxdnp2;
    const Decimal p = s.dnppro;
    const Decimal ninety = Decimal::from_scaled(90, 2);
    ReducedBases r;
    if (b <= l1) {
        r.ninety = b * ninety;
        r.full = b;
    } else {
        const Decimal between = (b <= l2 ? b : l2) - l1;
        r.ninety = l1 * ninety + between * p / Decimal(100);
        r.full = l1 + between * p / Decimal(100);
    }
    // Rounding waits until the parts are added, so that a sum is lifted to whole crowns once and
    // not part by part.
    r.ninety = r.ninety.round_up_crowns();
    r.full = r.full.round_up_crowns();
    return r;
}

DailyRates daily_rates(const ReducedBases& b)
{
    // The values are matched to the fields by position, so their order must follow the struct. A
    // reduced base of 570 gives 143 at 25 percent and 394 at 69 percent, each rounded up.
    return { b.ninety.percent(25).round_up_crowns(), b.ninety.percent(69).round_up_crowns(),
        b.full.percent(69).round_up_crowns(), b.ninety.percent(69).round_up_crowns(),
        b.full.percent(69).round_up_crowns() };
}

// Prices hours by a daily rate: 16 hours at 8 a day and a rate of 394 give 788. The caller must
// rule out a zero denuvaz. Dividing last keeps any inexact quotient from being multiplied by the
// hours.
Decimal band_amount(Decimal hours, Decimal denuvaz, Decimal rate)
{
    return (hours * rate / denuvaz).round_half_away(0);
}

Decimal proposed_hours(Decimal days, Decimal denuvaz)
{
    return (denuvaz * days).round_half_away(2);
}

std::optional<QString> daily_hours_refusal(const AbsenceEmployee& e)
{
    if (e.denuvaz > zero)
        return std::nullopt;
    return QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn denní úvazek, dávku nelze "
                          "vypočítat.\nDoplňte prosím denní úvazek a likvidaci zopakujte.");
}

QString no_daily_base_text()
{
    return QStringLiteral("Není stanoven denní vyměřovací základ\n nelze pokračovat ");
}

std::optional<QString> missing_daily_base_notice(Decimal base)
{
    if (base > zero)
        return std::nullopt;
    return QStringLiteral("Zaměstnanec nemá v mzdových údajích vyplněn denní vyměřovací základ."
                          "\nDoplňte jej prosím do pole „Denní vyměřovací základ (DNP)“ v okně "
                          "„Mzdové údaje“, nebo jej zadejte v tomto okně.");
}

bool quarter_warning_due(QDate datod, int vo, QDate today)
{
    if (!datod.isValid())
        return false;
    if (datod.year() < today.year())
        return true;
    const int start = datod.month();
    // Warns when a quarter has begun since the start month: a start in April is quiet for vo 6 but
    // warns for vo 7. Here vo is a month number, and today serves only for its year.
    return (vo >= 4 && start < 4) || (vo >= 7 && start < 7) || (vo >= 10 && start < 10);
}

// --- sickness and injury -------------------------------------------------------------------

SicknessLiquidation::SicknessLiquidation(
    const Absence& a, const AbsenceEmployee& e, const AbsenceSettings& s)
    : kaldny_(a.kaldny)
    , pocpra_(a.pocpra)
    , denuvaz_(e.denuvaz)
    , base_(e.prudnpz)
    , settings_(s)
{
}

QString SicknessLiquidation::caption() const
{
    return QStringLiteral("Výpočet, počet kal.dnů: %1, počet prac.dnů: %2")
        .arg(kaldny_)
        .arg(whole_text(pocpra_));
}

// Proposes the split of the calendar days: up to 3, then up to 11, then the rest, so 20 days
// become 3, 11 and 6. Hours and amounts are not set here; they follow from leave_days and
// leave_hours.
void SicknessLiquidation::activate()
{
    const Decimal k(kaldny_);
    days_[0] = kaldny_ <= 3 ? k : Decimal(3);
    if (kaldny_ > 3)
        days_[1] = Decimal::min(k - days_[0], Decimal(11));
    if (k - days_[0] - days_[1] > zero)
        days_[2] = k - days_[0] - days_[1];
}

void SicknessLiquidation::set_base(Decimal b)
{
    base_ = b;
    // Only confirmed bands are priced again, from the hours already entered; the others take the
    // new base when their hours are left.
    for (int band = 0; band < 3; ++band)
        if (confirmed_[band])
            amounts_[band]
                = denuvaz_ > zero ? band_amount(hours_[band], denuvaz_, rate(band)) : zero;
}

Decimal SicknessLiquidation::rate(int band) const
{
    // Computed afresh from the current base on each call, so no stale rate can remain after
    // set_base.
    const DailyRates r = daily_rates(reduced_bases(base_, settings_));
    return band == 0 ? r.low : band == 1 ? r.lower : r.higher;
}

// Checks the days of one band against what the earlier bands leave over, so the bands are to be
// filled in order. A refusal changes nothing; accepted days replace the band's hours with a
// proposal, and the amount waits for leave_hours.
std::optional<QString> SicknessLiquidation::leave_days(int band, Decimal d)
{
    const Decimal k(kaldny_);
    const bool whole = d.round_half_away(0) == d;
    if (band == 0) {
        if (d > Decimal(3) || d < zero || !whole)
            return QStringLiteral("Špatné rozmezí (0-3) ");
    } else if (band == 1) {
        const Decimal max = k - days_[0];
        if (d > max || d < zero || d > Decimal(11) || !whole)
            return QStringLiteral("Špatné rozmezí:\n Počet dní : %1\n Maximum však 11 dní !!!")
                .arg(whole_text(max));
    } else {
        const Decimal max = k - days_[0] - days_[1];
        if (d > max || d < zero || !whole)
            return QStringLiteral("Špatné rozmezí maximum(%1)").arg(whole_text(max));
    }
    days_[band] = d;
    hours_[band] = proposed_hours(d, denuvaz_);
    return std::nullopt;
}

// Prices and confirms a band, then hands the remaining days to the next one. Later bands lose
// their confirmation because their share has moved: with 20 days and the first band cut to 2, the
// second gets 11 and the third then 7.
void SicknessLiquidation::leave_hours(int band, Decimal h)
{
    hours_[band] = h;
    amounts_[band] = denuvaz_ > zero ? band_amount(h, denuvaz_, rate(band)) : zero;
    const Decimal k(kaldny_);
    confirmed_[band] = true;
    if (band == 0) {
        days_[1] = Decimal::min(k - days_[0], Decimal(11));
        confirmed_[1] = confirmed_[2] = false;
        open_[1] = true;
    } else if (band == 1) {
        days_[2] = k - days_[0] - days_[1];
        confirmed_[2] = false;
        open_[2] = true;
    }
}

std::variant<LiquidationResult, QString> SicknessLiquidation::finish() const
{
    if (days_[0] + days_[1] + days_[2] != Decimal(kaldny_))
        return QStringLiteral("Nesouhlasí počet kal.dní na rozepsané dny ");
    // A band with no days needs confirming as well, so leave_hours has to run for all three.
    if (!confirmed_[0] || !confirmed_[1] || !confirmed_[2])
        return QStringLiteral("Neproběhli všechny vyýpočty, prosím zopakujte výpočty");
    // As the care and maternity windows: no benefit is booked from a base of nothing.
    if (base_ < Decimal(1))
        return no_daily_base_text();
    LiquidationResult r;
    r.vymzak = base_;
    r.niz = LiquidationResult::Band { days_[0], hours_[0], amounts_[0] };
    r.str = LiquidationResult::Band { days_[1], hours_[1], amounts_[1] };
    r.vys = LiquidationResult::Band { days_[2], hours_[2], amounts_[2] };
    // The total adds the amounts already rounded per band, so it agrees with the three parts
    // written to the row.
    r.kcsabs = amounts_[0] + amounts_[1] + amounts_[2];
    return r;
}

// --- care and maternity --------------------------------------------------------------------

std::variant<LiquidationResult, QString> care_liquidation(
    const CareInput& in, const AbsenceEmployee& e, const AbsenceSettings& s)
{
    if (in.hours < Decimal(1) || in.days < Decimal(1))
        return QStringLiteral("Špatný počet proplácených dnů a nebo hodin ");
    if (in.base < Decimal(1))
        return no_daily_base_text();
    // Must precede band_amount, which divides by the daily hours.
    if (const auto refusal = daily_hours_refusal(e))
        return *refusal;
    LiquidationResult r;
    r.kcsabs = band_amount(in.hours, e.denuvaz, daily_rates(reduced_bases(in.base, s)).care);
    r.vymzak = in.base;
    // The whole benefit is booked in the vys band. The days are only recorded; the amount comes
    // from the hours.
    r.vys = LiquidationResult::Band { in.days, in.hours, r.kcsabs };
    return r;
}

int maternity_days(const Absence& a, const kiv::personnel::Period& period)
{
    // A month above 12 would make first an invalid date, so such a period counts no days.
    if (!a.datod.isValid() || !a.datdo.isValid() || period.month() > 12)
        return 0;
    const QDate first(period.year(), period.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QDate from = std::max(a.datod, first);
    const QDate to = std::min(a.datdo, last);
    // Both end days count, hence the added one: an absence from 20 January to 10 February has 10
    // days in February. An absence wholly outside the month gives 0.
    return from > to ? 0 : static_cast<int>(from.daysTo(to)) + 1;
}

std::variant<LiquidationResult, QString> maternity_liquidation(
    Decimal base, const Absence& a, const AbsenceEmployee& e, const AbsenceSettings& s)
{
    if (base < Decimal(1))
        return no_daily_base_text();
    const auto period = kiv::personnel::Period::from_vo(s.vyob);
    // A vyob that yields no period counts as 0 days, which makes the amount 0 and is not reported
    // as a refusal.
    const Decimal days(period ? maternity_days(a, *period) : 0);
    LiquidationResult r;
    // Paid by the calendar day, without band_amount, so denuvaz shapes only the recorded hours and
    // an empty one does not stop the calculation.
    r.kcsabs = days * daily_rates(reduced_bases(base, s)).maternity;
    r.vymzak = base;
    r.vys = LiquidationResult::Band { days, days * e.denuvaz, r.kcsabs };
    return r;
}

} // namespace kiv::inputs
