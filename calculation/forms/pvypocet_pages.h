// Pages 2 to 5 of the calculation screen: the supplements of a main part (page 2) and of a
// concurrent employment (page 3), the payslip under review with its correction groups and tools
// (page 4) and the calculated payslip read-only (page 5). The pages only gather and show: their
// rules are the engine's (calculation/core/supplement_pages.h, review.h), called by the screen.
#pragma once

#include "calculation/core/review.h"
#include "inputs/forms/entry_box.h"
#include "libs/controls.h"

#include <QHash>
#include <array>
#include <functional>

namespace kiv::calculation::forms {

using kiv::inputs::forms::EntryBox;

// The items of a payslip in captioned boxes, in columns; every box reads the payslip the
// source gives (empty boxes without one).
class PayslipItems : public QWidget
{
    Q_OBJECT
public:
    PayslipItems(bool with_fvzp, QWidget* parent);
    void set_source(
        std::function<const Payslip*()> payslip, std::function<const RunState*()> state);
    // Where a typed value goes; without a writer every box is read-only.
    void set_writer(std::function<bool(const QString&, Decimal)> write);
    // Each item editable as the rule says.
    void apply(const std::function<bool(const ReviewItem&)>& editable);
    void refresh();
    EntryBox* box(const QString& field) const { return boxes_.value(field); }

signals:
    void left(const QString& field);

private:
    Decimal value_of(const ReviewItem& item, int box) const;
    std::function<const Payslip*()> payslip_;
    std::function<const RunState*()> state_;
    std::function<bool(const QString&, Decimal)> write_;
    QList<std::pair<const ReviewItem*, QList<EntryBox*>>> items_;
    QHash<QString, EntryBox*> boxes_;
};

// Page 4: the payslip under review.
class ReviewPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewPage(QWidget* parent);
    libs::lbl* Lbnazev;
    PayslipItems* items;
    libs::cmd* Cmd2; // group 1
    libs::cmd* Cmd4; // group 2
    libs::cmd* Cmd5; // group 3
    libs::cmd* Lbl56; // "Přenes"
    libs::cmd* Lbl57; // "% daň §36"
    libs::cmd* Cmd_exekuce;
    libs::cmd* Cmd1; // take-over of the annual settlement
    libs::cmd* Cmd3; // ends the review
    libs::cmd* group_button(int group) const;
};

// Page 5: the calculated payslip, read-only.
class PayslipPage : public QWidget
{
    Q_OBJECT
public:
    explicit PayslipPage(QWidget* parent);
    libs::lbl* Lbnazev;
    PayslipItems* items;
    libs::cmd* Cmd3;
};

// Page 2: the hours and amounts of the seven supplements of a main part, the lump sum, benefits
// in kind and travel compensation. Page 3: the amounts of a concurrent employment.
class SupplementsPage : public QWidget
{
    Q_OBJECT
public:
    SupplementsPage(bool concurrent, QWidget* parent);
    std::array<libs::lbl*, 7> names {};
    std::array<EntryBox*, 7> hours {}; // page 2 only
    std::array<EntryBox*, 7> amounts {};
    QHash<QString, EntryBox*> others; // by working value: prpausal, natural, cestnah, ...
    libs::cmd* Cmdok;
    void set_names(const std::array<QString, 7>& texts);
    void refresh();
};

} // namespace kiv::calculation::forms
