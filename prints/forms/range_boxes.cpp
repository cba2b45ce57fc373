/*
 * Builds the range and period controls a print form places in its own layout, and keeps the
 * caller's variables in step with them. The variables are passed by reference and written later,
 * on a choice, so they must outlive the controls' use; t_mzdy passes its members. The period
 * options only report a click, and the caller's handler passes it on to choose_period_mode.
 */
#include "prints/forms/range_boxes.h"

#include "common/message_port.h"
#include "libs/employee_range.h"

#include <QGridLayout>

namespace kiv::prints::forms {

// Takes two grid rows, the label at row and the boxes at row + 1, so the caller's next free row is
// row + 2.
void add_employee_range(QGridLayout* grid, int row, QWidget* parent, kiv::db::Session& s,
    libs::cbo*& od_box, libs::cbo*& po_box, int& od, int& po)
{
    grid->addWidget(
        new libs::lbl(QStringLiteral("Výběr zaměstnance od  do"), parent), row, 0, 1, 2);
    libs::employee_range_boxes(parent, employee_numbers(s), od_box, po_box, od, po);
    grid->addWidget(od_box, row + 1, 0);
    grid->addWidget(po_box, row + 1, 1);
}

libs::opg* period_options(QWidget* parent, std::function<void(PeriodMode)> choose)
{
    auto* options = new libs::opg(parent);
    options->setObjectName(QStringLiteral("Opg1"));
    auto* current = options->add_button(QStringLiteral("Aktuální"));
    auto* archive = options->add_button(QStringLiteral("Archív"));
    // Set before the handlers are connected, so it does not call choose. The caller must apply the
    // first mode itself.
    options->set_value(1);
    QObject::connect(
        current, &QAbstractButton::clicked, options, [choose] { choose(PeriodMode::current); });
    QObject::connect(
        archive, &QAbstractButton::clicked, options, [choose] { choose(PeriodMode::archive); });
    return options;
}

libs::cbo* archived_period_box(QWidget* parent, kiv::db::Session& s, QString& obdobi)
{
    auto* periods = new libs::cbo(parent);
    periods->setObjectName(QStringLiteral("Cboobd"));
    periods->addItems(archived_periods(s));
    periods->setCurrentIndex(-1);
    periods->setEnabled(false);
    QObject::connect(periods, &libs::cbo::Valid, periods,
        [periods, &obdobi] { obdobi = periods->currentText().trimmed(); });
    return periods;
}

void choose_period_mode(
    PeriodMode mode, const QString& current, libs::cbo* periods, QString& obdobi)
{
    if (mode == PeriodMode::current) {
        obdobi = current;
        periods->setEnabled(false);
    } else {
        // Emptied so that the open month cannot pass for an archive choice; obdobi stays empty
        // until a period is picked.
        obdobi.clear();
        periods->setCurrentIndex(-1);
        periods->setEnabled(true);
    }
}

bool range_accepted(const RangeChoice& choice, common::MessagePort& messages)
{
    const auto refusal = range_refusal(choice);
    if (refusal)
        messages.message(*refusal, QStringLiteral("Hlášení"), common::MessageIcon::information);
    return !refusal;
}

} // namespace kiv::prints::forms
