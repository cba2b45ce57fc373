/*
 * Offers two buttons that each reset one kind of profit share for all employees at once, after a
 * confirmation. Both clicks end in reset(), which changes the rows through kmen_ and then either
 * stores them together or reverts them all. The flag told_ links one run to the next: it is set
 * while the finished notice stands, so the next reset or the destructor knows to take it down.
 */
#include "inputs/forms/podilhv.h"

#include "inputs/forms/form_support.h"
#include "libs/form_context.h"
#include "common/app_context.h"

#include <QVBoxLayout>

namespace kiv::inputs::forms {

using common::MessageIcon;

podilhv::podilhv(QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("podilhv"));
    setWindowTitle(QStringLiteral("Podíly na HV"));
    // Table buffering lets the changed rows of many employees wait together, which the common
    // store or revert in reset() depends on.
    kmen_ = open_table(QStringLiteral("kmen"), db::BufferMode::table);
    auto* layout = new QVBoxLayout(content());
    Cmdzalohy = new libs::PictureButton(QStringLiteral("delete.bmp"), QStyle::SP_TrashIcon,
        QStringLiteral("Zálohy podílů na HV"), QStringLiteral("Vymaže zálohy podílů na HV"),
        content());
    Cmdzalohy->setObjectName(QStringLiteral("Cmdzalohy"));
    Cmddoplatky = new libs::PictureButton(QStringLiteral("delete.bmp"), QStyle::SP_TrashIcon,
        QStringLiteral("Doplatky podílů na HV"), QStringLiteral("Vymaže doplatky podílů na HV"),
        content());
    Cmddoplatky->setObjectName(QStringLiteral("Cmddoplatky"));
    layout->addWidget(Cmdzalohy);
    layout->addWidget(Cmddoplatky);
    Cmdzalohy->set_click([this] { reset(ProfitShareReset::advances); });
    Cmddoplatky->set_click([this] { reset(ProfitShareReset::final_payments); });
}

podilhv::~podilhv()
{
    // The notice goes with the form.
    if (told_)
        if (common::AppContext* context = libs::app_context())
            context->messages.clear_wait();
}

void podilhv::Init()
{
    frm9_prazdny::Init();
    // Changing every employee's counters needs the payroll right.
    const bool may = current_rights().gloprkiv;
    Cmdzalohy->setEnabled(may);
    Cmddoplatky->setEnabled(may);
}

void podilhv::reset(ProfitShareReset which)
{
    // The notice of the previous run goes before the question is asked, so it does not stay up
    // when the clerk declines.
    if (told_) {
        libs::messages().clear_wait();
        told_ = false;
    }
    if (!hlaseni_destructive(profit_share_question(which), MessageIcon::information))
        return;
    kmen_.refresh();
    if (auto refusal = reset_profit_shares(kmen_, which, current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    // If the store fails, the pending changes are dropped, so no later store through kmen_ can
    // write them.
    if (store_all_rows(*this, kmen_)) {
        libs::messages().show_wait(profit_shares_done);
        told_ = true;
    } else
        kmen_.revert_all();
}

} // namespace kiv::inputs::forms
