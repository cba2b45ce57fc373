/*
 * Maintains the list of cost centres with one edit window that serves both adding and changing.
 * New and Edit note in novy_ and nrecno_ what the window was opened for, and save_edit reads them
 * back to choose between a new row and the remembered one. The window's own buttons only call back
 * into the list form, which does the checking, storing and closing.
 */
#include "personnel/forms/cost_centres_form.h"

#include "libs/form_context.h"
#include "personnel/core/cost_centres.h"
#include "personnel/forms/form_helpers.h"

namespace kiv::personnel::forms {

strd::strd(QWidget* parent)
    : CodeListForm(QStringLiteral("cisstr"),
        { QStringLiteral("strd"), QStringLiteral("Středisko") },
        { QStringLiteral("nazev"), QStringLiteral("Název") }, parent)
{
    setObjectName(QStringLiteral("strd"));
    setWindowTitle(QStringLiteral("Číselník středisek"));
    edit_ = new strd_edit(this);
}

strd::~strd() = default;

bool strd::may_change() const
{
    return current_rights().gloprstrd;
}

void strd::Cmdnew1_Click()
{
    // A visible window means that an edit is under way. Opening it again would overwrite novy_ and
    // nrecno_ along with the typed values.
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    novy_ = true;
    nrecno_ = 0;
    edit_->open(QStringLiteral("Přidání nového záznamu"), QString(), QString(), edit_->Txtstrd);
}

void strd::Cmdedit1_Click()
{
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    if (table_.eof() || table_.bof()) {
        hlaseni(QStringLiteral("Není vybráno žádné středisko k opravě."));
        return;
    }
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    novy_ = false;
    // The record number is kept so that the save names the row opened for editing, not whichever
    // row the cursor stands on by then.
    nrecno_ = table_.recno();
    edit_->open(QStringLiteral("Oprava záznamu"), table_.text(u"strd").trimmed(),
        table_.text(u"nazev").trimmed(), edit_->Txtstrd);
}

void strd::Cmddelete1_Click()
{
    // No row is deleted under an open edit, nor by a user without the right.
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    delete_with_confirmation(table_, record_name());
}

void strd::save_edit()
{
    const CostCentre centre { edit_->Txtstrd->text(), edit_->Txtnazev->text() };
    // Record number 0 stands for a new row. When the check fails, the window stays open and the
    // focus moves to the box that lacks its value.
    const CostCentreCheck check
        = put_cost_centre(*session(), table_, centre, novy_ ? 0 : nrecno_, current_rights());
    if (!check.ok()) {
        hlaseni(check.message);
        if (check.problem == CostCentreProblem::no_number)
            edit_->Txtstrd->setFocus(Qt::OtherFocusReason);
        else if (check.problem == CostCentreProblem::no_name)
            edit_->Txtnazev->setFocus(Qt::OtherFocusReason);
        return;
    }
    // ulozit_ok is given no cursor, so the table has to be selected before the call.
    select(table_);
    if (!ulozit_ok()) {
        // The save routine said why and took the change back; the typed values stay in the
        // window to be corrected or given up.
        Refresh();
        return;
    }
    hlaseni(novy_ ? QStringLiteral("Záznam byl přidán") : QStringLiteral("Záznam byl změněn"));
    close_edit();
}

void strd::close_edit()
{
    end_edit(edit_);
}

// --- strd_edit ------------------------------------------------------------------------------

strd_edit::strd_edit(strd* owner)
    // Modal: the list behind cannot be used while a cost centre is being edited.
    : CodeEditWindow(owner, QStringLiteral("strd_edit"), Qt::ApplicationModal,
        { QStringLiteral("Středisko"), QStringLiteral("Txtstrd"), strd_width },
        { QStringLiteral("Název"), QStringLiteral("Txtnazev"), cisstr_nazev_width })
    , Txtstrd(code_box())
    , Txtnazev(text_box())
{
    // Both handlers hold the plain owner pointer, so the list form must live at least as long as
    // this window.
    Cmdsave1->set_click([owner] { owner->save_edit(); });
    Cmdstorno1->set_click([owner] { owner->close_edit(); });
}

} // namespace kiv::personnel::forms
