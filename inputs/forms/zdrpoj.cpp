/*
 * Maintains the list of health insurers, with the list form and its non-modal edit window working
 * as a pair. New and Edit note in novy_ which of the two is under way and fill the window; its
 * Save and Storno buttons call back into the form's save_edit and close_edit. save_edit writes
 * through put_insurer and decides by the problem reported whether the window stays open. Deleting
 * does not use the window.
 */
#include "inputs/forms/zdrpoj.h"

#include "inputs/core/health_insurers.h"
#include "inputs/forms/form_support.h"

namespace kiv::inputs::forms {

using common::MessageIcon;

zdrpoj::zdrpoj(QWidget* parent)
    : CodeListForm(QStringLiteral("zdpoj"), { QStringLiteral("kod"), QStringLiteral("Kód") },
        { QStringLiteral("popis"), QStringLiteral("Popis") }, parent)
{
    setObjectName(QStringLiteral("zdrpoj"));
    setWindowTitle(QStringLiteral("Číselník zdravotních pojišťoven"));
    // "Konec" closes the edit window with the list.
    Cmdclose1->set_click([this] {
        edit_->hide();
        release();
    });
    edit_ = new zdrpoj_edit(this);
}

zdrpoj::~zdrpoj() = default;

bool zdrpoj::may_change() const
{
    return current_rights().gloprstrd;
}

void zdrpoj::Cmdnew1_Click()
{
    if (!current_rights().gloprstrd)
        return;
    // The list stays usable beside the edit window, so New and Edit are switched off meanwhile; a
    // second start would overwrite novy_ and the typed texts.
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    novy_ = true;
    edit_->Txtkod->setReadOnly(false);
    edit_->open(QStringLiteral("Přidání nového záznamu"), QString(), QString(), edit_->Txtkod);
}

void zdrpoj::Cmdedit1_Click()
{
    if (!current_rights().gloprstrd)
        return;
    if (table_.eof() || table_.bof()) {
        hlaseni(QStringLiteral("Není vybrána žádná pojišťovna k opravě."));
        return;
    }
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    novy_ = false;
    // The code names the insurer: only its name is corrected.
    edit_->Txtkod->setReadOnly(true);
    edit_->open(QStringLiteral("Oprava záznamu"), table_.text(u"kod").trimmed(),
        table_.text(u"popis").trimmed(), edit_->Txtpopis);
}

void zdrpoj::Cmddelete1_Click()
{
    // New and Edit return silently without the right, but a refused delete says why. An insurer in
    // use leads to a question here before delete_with_confirmation takes over.
    if (auto refusal = insurer_change_refusal(current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    if (table_.eof() || table_.bof())
        return;
    // The employees keep their code and name; the clerk should know how many there are.
    const QString in_use = insurer_in_use_question(*session(), table_.text(u"kod"));
    if (!in_use.isEmpty() && !hlaseni_yes(in_use, MessageIcon::warning, 2)) {
        focus_list();
        return;
    }
    delete_with_confirmation(table_, record_name());
}

void zdrpoj::save_edit()
{
    const Insurer insurer { edit_->Txtkod->text(), edit_->Txtpopis->text() };
    const InsurerCheck check = put_insurer(*session(), table_, insurer, novy_, current_rights());
    if (!check.ok()) {
        hlaseni(check.message);
        if (check.problem == InsurerProblem::no_code)
            edit_->Txtkod->setFocus(Qt::OtherFocusReason);
        else if (check.problem == InsurerProblem::no_name)
            edit_->Txtpopis->setFocus(Qt::OtherFocusReason);
        // Retyping cannot help when the insurer is not found, so the window closes; after the
        // other problems it stays open with the typed texts.
        if (check.problem == InsurerProblem::not_found)
            close_edit();
        return;
    }
    edit_->Txtkod->setReadOnly(false);
    select(table_);
    if (ulozit_ok())
        hlaseni(novy_ ? QStringLiteral("Záznam byl přidán") : QStringLiteral("Záznam byl změněn"));
    close_edit();
}

void zdrpoj::close_edit()
{
    // Lifted here as well, since Storno arrives without passing through save_edit.
    edit_->Txtkod->setReadOnly(false);
    end_edit(edit_);
}

// --- zdrpoj_edit ----------------------------------------------------------------------------

zdrpoj_edit::zdrpoj_edit(zdrpoj* owner)
    : CodeEditWindow(owner, QStringLiteral("zdrpoj_edit"), Qt::NonModal,
        { QStringLiteral("Kód"), QStringLiteral("Txtkod"), zdpoj_kod_width },
        { QStringLiteral("Popis"), QStringLiteral("Txtpopis"), zdpoj_popis_width })
    , Txtkod(code_box())
    , Txtpopis(text_box())
{
    // Both actions hold the plain owner pointer, so the window must not be used after the list
    // form is gone.
    Cmdsave1->set_click([owner] { owner->save_edit(); });
    Cmdstorno1->set_click([owner] { owner->close_edit(); });
}

} // namespace kiv::inputs::forms
