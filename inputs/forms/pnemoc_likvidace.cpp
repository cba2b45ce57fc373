// "Likvidace" of the absence form: the way chosen by the kind of the grid's current absence, the
// compensation and the typed amount written at once, the benefits through their modal windows.
// The rules and texts are in inputs/core/liquidation.h.
#include "common/app_context.h"
#include "common/message_port.h"
#include "inputs/core/tables.h"
#include "inputs/forms/pnemoc.h"

#include <QHBoxLayout>

namespace kiv::inputs::forms {

using kiv::common::MessageIcon;

namespace {
// Passed as the title of this part's messages, except where typed_amount() answers with
// not_allowed_text, which goes out under not_allowed_title.
const QString title = QStringLiteral("Hlášení");
}

void pnemoc::build_liquidation()
{
    Cmdlikvidace = new libs::cmd(QStringLiteral("Likvidace"), this);
    Cmdlikvidace->setObjectName(QStringLiteral("Cmdlikvidace"));
    Cmdlikvidace->setToolTip(QStringLiteral("Likvidace zadání evidence nepřítomnosti"));
    // The index count() - 1 puts the button before the item now last in the row: with five items
    // it goes in at 4 and the old last one moves to 5.
    button_row()->insertWidget(button_row()->count() - 1, Cmdlikvidace);
    connect(Cmdlikvidace, &QPushButton::clicked, this, [this] { Cmdlikvidace_Click(); });
    // The three windows are made once with the form as parent, so Qt deletes them with it, and
    // every later liquidation reuses them.
    Nizavys1 = new nizavys1(context_.messages, this);
    Form_jina = new form_jina(context_.messages, this);
    Form_jina2 = new form_jina2(context_.messages, this);
}

// Goes back to the absence by its record number, because a benefit window delivers its result
// through a callback and the cursor may stand elsewhere by then. Each failure is reported here, so
// callers get no result to test.
void pnemoc::store_liquidation(
    std::int64_t recno, const LiquidationResult& result, const QString& confirmation)
{
    if (!pabs_.go_to(recno)) {
        context_.messages.message(
            QStringLiteral("Nepřítomnost mezitím vymazal jiný uživatel. Likvidace nebyla uložena."),
            title, MessageIcon::stop);
        return;
    }
    if (const auto refusal = stage_liquidation(pabs_, result, context_.globals.gloprkiv)) {
        context_.messages.message(*refusal, title, MessageIcon::stop);
        return;
    }
    select(pabs_);
    const bool stored = ulozit_ok();
    // Compensation and typed amounts pass stored_text and so give 1 as the last argument; results
    // from the benefit windows pass changed_text and give 0.
    if (stored)
        context_.messages.message(confirmation, title, MessageIcon::information,
            common::MessageButtons::ok, 1, confirmation == stored_text ? 1 : 0);
    // The cursor is put back on the absence whether or not the store went through, before the
    // panel and the list are redrawn.
    pabs_.go_to(recno);
    napln();
    Grd1->Refresh();
}

void pnemoc::Cmdlikvidace_Click()
{
    if (!may_change() || pabs_.eof() || pabs_.bof())
        return;
    const std::int64_t recno = pabs_.recno();
    const int cprac = static_cast<int>(pabs_.integer(u"cprac"));
    std::optional<Absence> absence;
    // The absence is copied out of the employee's list by record number, so the calculation works
    // on fixed values whatever the cursor does later. If the record is no longer in the list, the
    // button does nothing.
    for (const Absence& a : read_absences(*session(), cprac))
        if (a.record == recno)
            absence = a;
    if (!absence)
        return;
    nacti1();
    const LiquidationChoice choice = liquidation_way(absence->typabs, settings_);
    // Used by sickness and care; maternity opens its window without this check.
    auto windows_need_daily_hours = [this] {
        if (const auto refusal = daily_hours_refusal(employee_)) {
            context_.messages.message(*refusal, title, MessageIcon::stop);
            return false;
        }
        return true;
    };
    // A window's result belongs to the absence it was opened for; its typed daily base stays
    // in force until the employee is loaded again.
    auto window_done = [this, recno](LiquidationWindow* w) {
        // The record number is captured by value and the handler is replaced at each opening, so a
        // reused window cannot deliver to the absence of an earlier liquidation.
        w->on_finished = [this, recno, w](const LiquidationResult& r) {
            employee_.prudnpz = w->base();
            store_liquidation(recno, r, changed_text);
        };
    };
    // A case that ends with break returns the focus to the list below; the window cases return at
    // once, so that the focus is not taken from the window.
    switch (choice.way) {
    case LiquidationWay::none:
        return;
    case LiquidationWay::compensation: {
        const QChar kind = absence_kind(*absence).toUpper();
        if (const auto refusal = compensation_refusal(kind, employee_)) {
            context_.messages.message(*refusal, title, MessageIcon::stop);
            break;
        }
        LiquidationResult r;
        r.kcsabs = compensation_amount(kind, absence->pochod, employee_);
        // The calculation is shown before the store, so store_liquidation() may still report a
        // refusal after it.
        context_.messages.message(compensation_message(employee_.prunahpz, absence->pochod), title,
            MessageIcon::information);
        store_liquidation(recno, r, stored_text);
        break;
    }
    case LiquidationWay::typed: {
        // The notice does not end the case: the clerk is told why benefits do not apply and is
        // then asked for the amount.
        if (choice.benefits_off)
            context_.messages.message(*choice.benefits_off, title, MessageIcon::information);
        const QString typed = context_.messages.input_box(
            { typed_amount_prompt, typed_amount_title, QString(), false });
        // The result holds either a refusal text or the amount, so the text is tested first;
        // std::get would throw on the wrong alternative.
        const auto amount = typed_amount(typed);
        if (const QString* refusal = std::get_if<QString>(&amount)) {
            context_.messages.message(*refusal,
                *refusal == not_allowed_text ? not_allowed_title : title, MessageIcon::information);
            break;
        }
        LiquidationResult r;
        r.kcsabs = std::get<Decimal>(amount);
        store_liquidation(recno, r, stored_text);
        break;
    }
    case LiquidationWay::sickness:
        if (!windows_need_daily_hours())
            return;
        // The handler is set before start(), so it is in place however soon the window finishes.
        window_done(Nizavys1);
        Nizavys1->start(*absence, employee_, settings_, context_.clock.today());
        return;
    case LiquidationWay::care:
        if (!windows_need_daily_hours())
            return;
        window_done(Form_jina);
        Form_jina->start(employee_, settings_);
        return;
    case LiquidationWay::maternity:
        window_done(Form_jina2);
        Form_jina2->start(*absence, employee_, settings_);
        return;
    }
    Grd1->setFocus(Qt::OtherFocusReason);
}

} // namespace kiv::inputs::forms
