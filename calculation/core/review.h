// The review of a calculated payslip (page 4 of the calculation screen) without widgets: the
// items of the payslip pages with their correction groups, the three groups that open and save
// in a chain re-running the steps that depend on their items, the handlers of single items, the
// special rate of the tax under § 36, the distraints of the month and the take-over of the annual
// settlement. Every change is stored at once (the payslip with the month's amounts of the
// deductions it changed, in one transaction); a refused store is shown and the review goes on
// with what the tables hold. Every action checks the right to change payroll data itself.
#pragma once

#include "calculation/core/settlement.h"
#include "calculation/core/store.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <optional>

namespace kiv::calculation {

// One item of the payslip pages: caption, tooltip, the payslip fields it shows (summed when
// more than one; two boxes for "Přísp. PP,ŽP") and the correction group that makes it editable
// (0 never; `svathod_group` for "- placené svátky").
struct ReviewItem
{
    QString caption;
    QString tooltip;
    QStringList fields;
    int group = 0;
    bool two_boxes = false;
};
inline constexpr int svathod_group = -1;
// The items of page 4 in their order; page 5 shows the same without "FVZP" (the last one), whose
// value is the notional base `fikt_vymer` of the working state, not a payslip field.
const QList<ReviewItem>& review_items();
inline const QString fikt_vymer_item = QStringLiteral("fikt_vymer");

// The value an item shows.
Decimal review_value(const Payslip& p, const RunState& state, const QString& field);

Message no_right_message();
Message distraint_done_message();
Message special_rate_refusal(const QString& typed);

class PayslipReview
{
public:
    // `calc` is the working state of the run under review, `loaded` the deduction rows as they
    // are stored; `right` is the user's right to change payroll data; questions and messages go
    // through `port`.
    PayslipReview(PayrollTables& tables, Calculation calc,
        std::vector<kiv::inputs::StandingDeduction> loaded, bool right, CalculationPort& port);

    const Calculation& calc() const { return calc_; }
    const Payslip& payslip() const { return calc_.pvl; }

    // --- what the page enables ---
    int open_group() const { return open_; }
    bool group_button_enabled(int group) const;
    // An item is editable while its group is open; "- placené svátky" for a worker outside the
    // standard cycle of kinds 1 to 6.
    bool editable(const ReviewItem& item) const;
    bool ok_enabled() const;
    bool takeover_enabled() const { return right_ && open_ == 3; }
    bool exekuce_enabled() const { return right_ && exekuce_ && (open_ == 0 || open_ == 3); }

    // --- the clerk's actions; false when refused (no right, or not possible now) ---
    // A typed value of an item's payslip field, kept until a step overwrites it; an item that is
    // not editable takes nothing.
    bool set_value(const QString& field, Decimal value);
    // "Opravit" / "Uložit" of a group: opens it, or saves it with its steps and opens the next.
    bool press_group(int group);
    // The focus leaves an editable item: its own step ("Hrubý příjem", the bases, the § 36 base,
    // "Vyplaceno"). Items without a handler change nothing.
    bool leave_item(const QString& field);
    // "Přenes": the § 36 base := the tax base.
    bool carry_tax_base();
    // "% daň §36" with the typed rate; the refusal text or nothing. A rate that passes stays in
    // force for the rest of the review: each later step 3 taxes the § 36 base at it again.
    std::optional<Message> special_rate(const QString& typed);
    std::optional<Decimal> special_rate_in_force() const { return special_rate_; }
    // "Exekuce": the distraints of the month, then the button of group 3.
    bool exekuce();
    // "OK" of group 3: the settlement's result into "Daň vyúčtov."; asks first when it was taken
    // over in another month already. Recorded in `rvd` when group 3 is saved.
    bool take_over_settlement();
    // "OK" of the review: ends it; false while it may not end.
    bool end();

private:
    bool allowed();
    void step3();
    void store();
    void save_group(int group);
    PayrollTables* tables_;
    Calculation calc_;
    std::vector<kiv::inputs::StandingDeduction> loaded_;
    bool right_;
    CalculationPort* port_;
    int open_ = 0;
    bool exekuce_;
    std::optional<Decimal> special_rate_;
    std::optional<Settlement> pending_settlement_;
    // The fields typed while the open group has been open.
    QSet<QString> typed_;
};

// The tax under § 36 at a special rate r: the base x r / 100 and the capital income x 25 %, each
// with 0.49 taken off and rounded half away to whole crowns.
Decimal special_withholding_tax(Decimal zaklad10, Decimal doplnka, Decimal rate);

} // namespace kiv::calculation
