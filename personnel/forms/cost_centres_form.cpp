#include "personnel/forms/cost_centres_form.h"

#include "libs/form_context.h"
#include "personnel/core/cost_centres.h"
#include "personnel/forms/form_helpers.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

strd::strd(QWidget* parent) : frm9(parent)
{
    setObjectName(QStringLiteral("strd"));
    setWindowTitle(QStringLiteral("Číselník středisek"));
    cisstr_ = open_table(QStringLiteral("cisstr"));
    cisstr_.set_order(QStringLiteral("strd"));
    cisstr_.first();
    select(cisstr_);
    Grd1->set_cursor(cisstr_, { { "strd", QStringLiteral("Středisko") },
                                  { "nazev", QStringLiteral("Název") } });
    Cbo1->setToolTip(QStringLiteral("Třídění"));
    set_orders({ { QStringLiteral("Středisko"), QStringLiteral("strd") },
                   { QStringLiteral("Název"), QStringLiteral("nazev") } },
        true);
    // Disabled in the layout; Init enables them for a user with the right.
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    edit_ = new strd_edit(this);
}

strd::~strd() = default;

void strd::Init()
{
    frm9::Init();
    enable_buttons();
}

void strd::enable_buttons()
{
    const bool may = current_rights().gloprstrd;
    Cmdnew1->setEnabled(may);
    Cmdedit1->setEnabled(may);
    Cmddelete1->setEnabled(may);
}

QString strd::record_name() const
{
    return cisstr_.text(u"nazev").trimmed();
}

void strd::Cmdnew1_Click()
{
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    novy_ = true;
    nrecno_ = 0;
    edit_->setWindowTitle(QStringLiteral("Přidání nového záznamu"));
    edit_->Txtstrd->setText(QString());
    edit_->Txtnazev->setText(QString());
    edit_->show();
    edit_->Txtstrd->setFocus(Qt::OtherFocusReason);
}

void strd::Cmdedit1_Click()
{
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    if (cisstr_.eof() || cisstr_.bof()) {
        hlaseni(QStringLiteral("Není vybráno žádné středisko k opravě."));
        return;
    }
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    novy_ = false;
    nrecno_ = cisstr_.recno();
    edit_->setWindowTitle(QStringLiteral("Oprava záznamu"));
    edit_->Txtstrd->setText(cisstr_.text(u"strd").trimmed());
    edit_->Txtnazev->setText(cisstr_.text(u"nazev").trimmed());
    edit_->show();
    edit_->Txtstrd->setFocus(Qt::OtherFocusReason);
}

void strd::Cmddelete1_Click()
{
    // No row is deleted under an open edit, nor by a user without the right.
    if (!current_rights().gloprstrd || edit_->isVisible())
        return;
    delete_with_confirmation(cisstr_, record_name());
}

void strd::after_delete()
{
    cisstr_.first();
    Refresh();
    focus_list();
}

void strd::Cbo1_Valid()
{
    apply_chosen_order();
}

void strd::save_edit()
{
    const CostCentre centre { edit_->Txtstrd->text(), edit_->Txtnazev->text() };
    const CostCentreCheck check
        = put_cost_centre(*session(), cisstr_, centre, novy_ ? 0 : nrecno_, current_rights());
    if (!check.ok()) {
        hlaseni(check.message);
        if (check.problem == CostCentreProblem::no_number)
            edit_->Txtstrd->setFocus(Qt::OtherFocusReason);
        else if (check.problem == CostCentreProblem::no_name)
            edit_->Txtnazev->setFocus(Qt::OtherFocusReason);
        return;
    }
    select(cisstr_);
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
    enable_buttons();
    edit_->hide();
    Refresh();
    focus_list();
}

// --- strd_edit ------------------------------------------------------------------------------

strd_edit::strd_edit(strd* owner)
    : QDialog(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("strd_edit"));
    // Modal: the list behind cannot be used while a cost centre is being edited.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    Txtstrd = new libs::txt(this);
    Txtstrd->setObjectName(QStringLiteral("Txtstrd"));
    Txtstrd->set_max_length(strd_width);
    Txtnazev = new libs::txt(this);
    Txtnazev->setObjectName(QStringLiteral("Txtnazev"));
    Txtnazev->set_max_length(cisstr_nazev_width);
    fields->addRow(QStringLiteral("Středisko"), Txtstrd);
    fields->addRow(QStringLiteral("Název"), Txtnazev);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdstorno1 = new libs::cmdstorno(this);
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    buttons->addStretch(1);
    buttons->addWidget(Cmdsave1);
    buttons->addWidget(Cmdstorno1);
    Cmdsave1->set_click([owner] { owner->save_edit(); });
    Cmdstorno1->set_click([owner] { owner->close_edit(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hide();
}

void strd_edit::keyPressEvent(QKeyEvent* event)
{
    // Only Save and Storno close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void strd_edit::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kiv::personnel::forms
