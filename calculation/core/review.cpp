/*
 * Lets the clerk correct a calculated payslip group by group: `open_` says which group takes
 * input, typed values go into the working state, and saving a group runs the calculation steps
 * again and stores the result. `typed_` remembers which fields were typed, so that group 3 can put
 * typed taxes back after the steps have computed their own. Most actions end in `store()`, which
 * on a refusal replaces the payslip and the deductions in memory with those in the tables. A typed
 * value and a settlement taken over wait in memory for a later store, except for `svathod`, which
 * is stored at once.
 */
#include "calculation/core/review.h"

#include "calculation/core/distraint.h"
#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/recompute.h"
#include "calculation/core/tax.h"
#include "inputs/core/flags.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"

namespace kiv::calculation {

namespace {
const Decimal zero;
// Taken off before rounding half away to whole crowns, so that an amount goes up only from 0.99:
// 100.98 gives 100.49 and then 100, while 100.99 gives 100.50 and then 101.
const Decimal half_crown_less = Decimal::from_scaled(49, 2);

ReviewItem item(
    const char16_t* caption, QStringList fields, int group = 0, const char16_t* tooltip = u"")
{
    return { QString::fromUtf16(caption), QString::fromUtf16(tooltip), std::move(fields), group,
        false };
}
} // namespace

const QList<ReviewItem>& review_items()
{
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference. The group numbers are more than layout: `editable` and `set_value` decide by them
    // what the clerk may change.
    static const QList<ReviewItem> items = [] {
        QList<ReviewItem> l {
            item(u"Hodiny :", {}),
            item(u"Odpracované dny", { "odprdny" }),
            item(u"DNP - kalendářní dny", { "dnpdny" }),
            item(u"- opracované", { "odpr" }),
            item(u"- přesčasové", { "p25", "p50" }),
            item(u"- neodpracované", { "neodprah" }),
            item(u"- placené svátky", { "svathod" }, svathod_group),
            item(u"Měsíční mzda", { "zmzdam" }),
            item(u"Hodinová mzda", { "zmzdah" }),
            item(u"Podíly na HV", { "podilhv" }, 1),
            item(u"Kapitál.majetek", { "doplnka" }, 1),
            item(u"Osob. hod.+př", { "osoh" }, 1),
            item(u"Základní mzda", { "zmzda" }),
            item(u"Souběžná činnost", { "soubcin" }),
            item(u"Dohody", { "dpc", "dpp" }),
            item(u"Příplatek přesčas", { "p25k", "p50k" }),
            item(u"- ost. celkem",
                { "auto", "pripost", "sone", "pohot", "pripl5", "pripl6", "pripl7" }),
            item(u"Paušál+Natur", { "pausal", "natural" }),
            item(u"Cest.náhrady", { "cestnah" }),
            item(u"Přísp. PP,ŽP", { "zivpoj", "pripojist" }),
            item(u"Odstupné", { "odstup" }, 2),
            item(u"Hrubý příjem", { "zakld" }, 3),
            item(u"PS základ", { "spzaklad" }, 3),
            item(u"PZ základ", { "zpzaklad" }, 3),
            // Boxes whose value the save of group 3 computes anew are shown only, their
            // tooltips naming the source.
            item(u"Pojistné soc.", { "pojisoc" }, 0,
                u"Počítá se z PS základu při uložení opravy; opravte PS základ"),
            item(u"Pojistné zdr.", { "pojizdr" }, 0,
                u"Počítá se z PZ základu při uložení opravy; opravte PZ základ"),
            item(u"Ke zdanění", { "danzakl" }, 0,
                u"Počítá se z hrubého příjmu a pojistného při uložení opravy"),
            item(u"Základ daň  § 36", { "zaklad10" }, 3),
            item(u"Prémie", { "prem" }),
            item(u"Svátky", { "placsvat" }, 2),
            item(u"Dovolená", { "dovnah" }, 2),
            item(u"Náhrady", { "ostnah" }, 2),
            item(u"Odškod.daň", { "odskod" }, 2),
            item(u"Odškod.ned", { "odskod2" }, 2),
            item(u"Minim.mzda", { "minmzda" }, 2),
            item(u"Odměny - FV", { "ofv" }, 2),
            item(u"- ved.prac.", { "odvp" }, 2),
            item(u"- jubilea", { "odjub" }, 2),
            item(u"- ostatní", { "ostod" }, 2),
            item(u"Premie L.Z.", { "premielz" }, 2, u"Premie letní, zimní,13 a 14 plat"),
            item(u"Odpovědnost", { "p_blb" }, 2, u"Platba za odpovědnost"),
            item(u"FKSP", { "fksp" }, 2, u"fond kulturních a sociálních potřeb"),
            item(u"Daň. zál. měs.", { "danmz" }, 3),
            item(u"Daň §36", { "dan10" }, 3),
            item(u"Daň ostatní", { "danost" }, 3),
            item(u"Daň vyúčtov.", { "danrok" }, 3),
            item(u"Sleva daně", { "dansleva" }, 3),
            item(u"Daňový bonus", { "danbonus" }, 3),
            item(u"Čistý příjem", { "cisty" }),
            item(u"Dávky NP", { "davkynp" }),
            item(u"E.F.", { "exef" }, 0, u"Exekuce fixní"),
            item(u"E.P.", { "exep" }, 0, u"Exekuce přednostní"),
            item(u"E.N.", { "exen" }, 0, u"Exekuce nepřednostní"),
            item(u"Srážky", { "srazky" }),
            item(u"Odbory", { "oh" }, 0,
                u"Příspěvek odborům se počítá z čisté mzdy při uložení opravy (člen odborů: Mzdové "
                u"údaje)"),
            item(u"Záloha", { "zaloha" }, 0,
                u"Záloha na mzdu z formuláře Mzdy - Zálohy; opravuje se tam"),
            item(u"Stravné", { "stravne" }, 3),
            item(u"Vyplaceno", { "vyplac" }, 3),
            item(u"K VÝPLATĚ", { "doplat" }),
            item(u"FVZP", { fikt_vymer_item }, 0, u"Fiktivní vyměřovací základ 5% na PP,ŽP"),
        };
        // The match is on exactly these two fields in this order; other items with several fields,
        // such as "p25" and "p50", keep a single box with the sum.
        for (ReviewItem& i : l)
            i.two_boxes = i.fields == QStringList { "zivpoj", "pripojist" };
        return l;
    }();
    return items;
}

Decimal review_value(const Payslip& p, const RunState& state, const QString& field)
{
    // This name is not a payslip column, so it has to be caught before the lookup.
    if (field == fikt_vymer_item)
        return state.fikt_vymer;
    const PayslipField* f = payslip_field(field);
    // An unknown name, or a field that is a text, a date or the employee number, gives zero and no
    // error.
    return f && f->number ? p.*(f->number) : zero;
}

Message no_right_message()
{
    return { QString::fromUtf16(kiv::personnel::no_right_text), MessageIcon::Stop };
}

Message distraint_done_message()
{
    return { QStringLiteral("Exekuce dopočtena "), MessageIcon::Information,
        QStringLiteral("Hlášení"), 2 };
}

Message special_rate_refusal(const QString& typed)
{
    return { QStringLiteral("Nepřípustná hodnota: ") + typed, MessageIcon::Stop };
}

// The two parts are rounded separately and then added. With a base of 1006 at 15 % and a capital
// income of 400, 150.90 less 0.49 gives 150, 100 less 0.49 gives 100, and the tax is 250.
Decimal special_withholding_tax(Decimal zaklad10, Decimal doplnka, Decimal rate)
{
    return (zaklad10 * rate / Decimal(100) - half_crown_less).round_half_away(0)
        + (doplnka.percent(25) - half_crown_less).round_half_away(0);
}

// `exekuce_` is read from `calc_` because the parameter has been moved from by then; this needs
// `calc_` to be declared before `exekuce_` in the class. The tables and the port are held by
// pointer and must outlive the review.
PayslipReview::PayslipReview(PayrollTables& tables, Calculation calc,
    std::vector<kiv::inputs::StandingDeduction> loaded, bool right, CalculationPort& port)
    : tables_(&tables)
    , calc_(std::move(calc))
    , loaded_(std::move(loaded))
    , right_(right)
    , port_(&port)
    , exekuce_(calc_.state.exekuce)
{
}

bool PayslipReview::allowed()
{
    if (right_)
        return true;
    port_->show(no_right_message());
    return false;
}

// While no group is open, the chain can be entered at any of the groups; once one is open, only
// its own button works.
bool PayslipReview::group_button_enabled(int group) const
{
    return right_ && (open_ == 0 || open_ == group);
}

bool PayslipReview::editable(const ReviewItem& item) const
{
    if (!right_)
        return false;
    // Decided before the test on the open group, because -1 never equals `open_`: this item can be
    // edited whichever group is open, or none.
    if (item.group == svathod_group) {
        const int kind = calc_.ctx.emp.druh_pom;
        return calc_.ctx.emp.praccykl == u"N" && kind >= 1 && kind <= 6;
    }
    // The test for 0 is needed because `open_` is also 0 while no group is open; without it every
    // item outside the groups would become editable then.
    return item.group != 0 && item.group == open_;
}

bool PayslipReview::ok_enabled() const
{
    return calc_.state.krokv1 && calc_.state.krokv2 && open_ == 0;
}

bool PayslipReview::set_value(const QString& field, Decimal value)
{
    if (!allowed())
        return false;
    // Only an item with a single field can take a value, since a typed sum could not be divided
    // among several fields. The value changes the payslip in memory, and the mark in `typed_` is
    // what later protects a typed tax in group 3.
    for (const ReviewItem& i : review_items())
        if (i.fields.contains(field) && i.fields.size() == 1 && editable(i)) {
            const PayslipField* f = payslip_field(field);
            if (!f || !f->number)
                return false;
            calc_.pvl.*(f->number) = value;
            typed_.insert(field);
            if (field == u"svathod")
                store(); // changing it runs no step, but it stands
            return true;
        }
    return false;
}

void PayslipReview::step3()
{
    m3(calc_);
    // The rate the clerk set for the § 36 tax stands until the review ends.
    if (special_rate_)
        calc_.pvl.dan10
            = special_withholding_tax(calc_.pvl.zaklad10, calc_.pvl.doplnka, *special_rate_);
}

// Writes the payslip, the deductions and, where one is pending, the mark on the settlement in one
// transaction. A refusal returns before the commit, and a database error is turned into a refusal
// as well, so both are handled in the same place below.
void PayslipReview::store()
{
    const StoreOutcome out = [&]() -> StoreOutcome {
        try {
            kiv::db::Transaction t(tables_->session());
            StoreOutcome o = tables_->store_payslip(calc_, loaded_);
            if (!o.ok)
                return o;
            // The settlement is marked only while the payslip still carries its result; if
            // `danrok` has been changed since the take-over, the payslip is stored without the
            // mark.
            if (pending_settlement_ && calc_.pvl.danrok == settlement_danrok(pending_settlement_))
                mark_taken_over(tables_->session(), *pending_settlement_, calc_.ctx.rates.vyob);
            t.commit();
            return o;
        } catch (const kiv::db::DbError& e) {
            return { false,
                QStringLiteral("Výplatní lístek se nepodařilo uložit: %1").arg(e.message()) };
        }
    }();
    if (out.ok) {
        // The rows just stored become the new basis for comparison, so the next store looks only
        // for changes made after this one. Memory is updated only here, after the commit.
        loaded_ = calc_.ptrv;
        if (pending_settlement_ && calc_.pvl.danrok == settlement_danrok(pending_settlement_)) {
            pending_settlement_->obdprev = calc_.ctx.rates.vyob.vo();
            pending_settlement_.reset();
        }
        return;
    }
    // Refused: the review goes on with what the tables hold.
    port_->show({ out.message, MessageIcon::Stop });
    const int cprac = calc_.ctx.emp.cprac;
    // If the tables hold no payslip for the employee, the one in memory stays.
    if (auto stored = tables_->read_payslip(cprac))
        calc_.pvl = *stored;
    calc_.ptrv = tables_->read_deductions(cprac);
    // Both lists are set to the stored rows, so amounts from the refused attempt do not count as
    // changes next time.
    loaded_ = calc_.ptrv;
}

void PayslipReview::save_group(int group)
{
    switch (group) {
    // Group 1 stops after the premiums, tax base and net; the steps after that run when group 2 or
    // 3 is saved.
    case 1:
        m1(calc_, *port_);
        m5(calc_);
        break;
    case 2:
        m1(calc_, *port_);
        m5(calc_);
        m2(calc_);
        step3();
        m4(calc_, *port_);
        break;
    // Unlike the other two groups, this one does not run `m1`: the gross income and the bases are
    // items of this group, and the steps start from them as they stand.
    case 3: {
        // The taxes the clerk typed stand: the steps compute them, then the typed ones are put
        // back before the net and the payout follow them.
        const Payslip typed = calc_.pvl;
        // Puts back only the fields marked in `typed_`; a tax the clerk left alone keeps the
        // amount just computed. The values come from the copy made before the first step.
        const auto keep_typed = [&](std::initializer_list<const char*> fields) {
            for (const char* name : fields) {
                const QString field = QString::fromLatin1(name);
                if (!typed_.contains(field))
                    continue;
                if (const PayslipField* f = payslip_field(field); f && f->number)
                    calc_.pvl.*(f->number) = typed.*(f->number);
            }
        };
        if (calc_.ctx.emp.celkmzdy)
            zero_whole_wage(calc_);
        m5(calc_);
        m2(calc_);
        // Put back before step 3 so that it works from the typed base: with 5000 typed, no capital
        // income and a special rate of 15, `dan10` becomes 750.
        keep_typed({ "zaklad10", "danmz", "danost" });
        step3();
        // A second time, after step 3 has run. A typed `dan10` therefore wins even over the
        // special rate, and `m4` takes the taxes in their final form.
        keep_typed({ "danmz", "danost", "dan10", "dansleva", "danbonus" });
        m4(calc_, *port_);
        cela_mzda(calc_, *port_);
        break;
    }
    }
    store();
}

// Opens the group when none is open, otherwise saves the open one. The marks in `typed_` are
// cleared both times, so a value typed for one group is never taken as typed in the next.
bool PayslipReview::press_group(int group)
{
    if (!allowed() || group < 1 || group > 3 || !group_button_enabled(group))
        return false;
    if (open_ == 0) {
        open_ = group;
        typed_.clear();
        return true;
    }
    save_group(group);
    typed_.clear();
    // Saving group 1 opens group 2, saving group 2 opens group 3; group 3 ends the chain.
    open_ = group < 3 ? group + 1 : 0;
    return true;
}

bool PayslipReview::leave_item(const QString& field)
{
    // Tests the right without a message, since this follows from moving the focus and not from a
    // command of the clerk.
    if (!right_ || open_ != 3)
        return false;
    if (field == u"zakld") {
        m2(calc_);
    } else if (field == u"spzaklad" || field == u"zpzaklad") {
        m5(calc_);
    } else if (field == u"zaklad10") {
        // Kept aside while the steps run and put back just before the store, so that the tables
        // receive the base as the clerk typed it.
        const Decimal typed = calc_.pvl.zaklad10;
        m5(calc_);
        m2(calc_);
        step3();
        m4(calc_, *port_);
        calc_.pvl.zaklad10 = typed;
    } else if (field == u"vyplac") {
        m4(calc_, *port_);
    } else {
        return false;
    }
    store();
    return true;
}

bool PayslipReview::carry_tax_base()
{
    if (!allowed())
        return false;
    calc_.pvl.zaklad10 = calc_.pvl.danzakl;
    // Marked as typed so that saving group 3 does not replace the carried base with a computed
    // one. The mark lasts until a group is next opened or saved.
    typed_.insert(QStringLiteral("zaklad10"));
    store();
    return true;
}

// Hands the refusal back to the caller and does not show it through the port, so it tests `right_`
// directly and not through `allowed()`.
std::optional<Message> PayslipReview::special_rate(const QString& typed)
{
    if (!right_)
        return no_right_message();
    QString text = typed.trimmed();
    // Accepts the Czech decimal comma: "12,5" is parsed as 12.5.
    text.replace(u',', u'.');
    const std::optional<Decimal> rate = Decimal::parse(text);
    // Both limits are excluded: 0 and 99 are refused, 98.9 passes.
    if (!rate || *rate <= zero || *rate >= Decimal(99))
        return special_rate_refusal(typed.trimmed());
    special_rate_ = *rate;
    // Applied to the present base at once; the rate kept in `special_rate_` makes `step3` apply it
    // again after later corrections.
    calc_.pvl.dan10 = special_withholding_tax(calc_.pvl.zaklad10, calc_.pvl.doplnka, *rate);
    store();
    return std::nullopt;
}

bool PayslipReview::exekuce()
{
    if (!allowed() || !exekuce_enabled())
        return false;
    // Nothing sets this again, so the distraints can be computed once per review.
    exekuce_ = false;
    compute_distraints(calc_);
    store();
    port_->show(distraint_done_message());
    // With no group open this opens group 3; with group 3 already open it saves and closes it.
    // `exekuce_enabled` has ruled out groups 1 and 2, which would make the button refuse.
    return press_group(3);
}

bool PayslipReview::take_over_settlement()
{
    if (!allowed() || !takeover_enabled())
        return false;
    const std::optional<Settlement> s = read_settlement(tables_->session(), calc_.ctx.emp.cprac);
    // The question comes before any change, so a No leaves the payslip and a settlement already
    // pending as they were.
    if (s && taken_over_elsewhere(*s, calc_.ctx.rates.vyob)
        && !port_->ask(second_takeover_question(*s)))
        return false;
    calc_.pvl.danrok = settlement_danrok(s);
    // A missing settlement or one with a zero result is not kept, so there is nothing for
    // `store()` to mark. Nothing is stored here; the amount waits in memory.
    pending_settlement_ = s && !s->danvyr.is_zero() ? s : std::nullopt;
    return true;
}

bool PayslipReview::end()
{
    if (!ok_enabled())
        return false;
    // Clearing the step flags also makes `ok_enabled` false, so a second call is refused.
    calc_.state.krokv1 = calc_.state.krokv2 = calc_.state.krokv3 = false;
    calc_.state.zapissporeni = false;
    return true;
}

} // namespace kiv::calculation
