#include "inputs/forms/zdrpoj.h"

#include "inputs/core/health_insurers.h"
#include "inputs/forms/form_support.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

using common::MessageIcon;

zdrpoj::zdrpoj(QWidget* parent)
    : frm9(parent)
{
    setObjectName(QStringLiteral("zdrpoj"));
    setWindowTitle(QStringLiteral("Číselník zdravotních pojišťoven"));
    zdpoj_ = open_table(QStringLiteral("zdpoj"));
    zdpoj_.set_order(QStringLiteral("kod"));
    zdpoj_.first();
    select(zdpoj_);
    Grd1->set_cursor(
        zdpoj_, { { "kod", QStringLiteral("Kód") }, { "popis", QStringLiteral("Popis") } });
    Cbo1->setToolTip(QStringLiteral("Třídění"));
    set_orders({ { QStringLiteral("Kód"), QStringLiteral("kod") },
                   { QStringLiteral("Popis"), QStringLiteral("popis") } },
        true);
    // Disabled in the layout; Init enables them for a user with the right.
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
    // "Konec" closes the edit window with the list.
    Cmdclose1->set_click([this] {
        edit_->hide();
        release();
    });
    edit_ = new zdrpoj_edit(this);
}

zdrpoj::~zdrpoj() = default;

void zdrpoj::Init()
{
    frm9::Init();
    enable_buttons();
}

void zdrpoj::enable_buttons()
{
    const bool may = current_rights().gloprstrd;
    Cmdnew1->setEnabled(may);
    Cmdedit1->setEnabled(may);
    Cmddelete1->setEnabled(may);
}

QString zdrpoj::record_name() const
{
    return zdpoj_.text(u"popis").trimmed();
}

void zdrpoj::Cmdnew1_Click()
{
    if (!current_rights().gloprstrd)
        return;
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    novy_ = true;
    edit_->setWindowTitle(QStringLiteral("Přidání nového záznamu"));
    edit_->Txtkod->setText(QString());
    edit_->Txtpopis->setText(QString());
    edit_->Txtkod->setReadOnly(false);
    edit_->show();
    edit_->Txtkod->setFocus(Qt::OtherFocusReason);
}

void zdrpoj::Cmdedit1_Click()
{
    if (!current_rights().gloprstrd)
        return;
    if (zdpoj_.eof() || zdpoj_.bof()) {
        hlaseni(QStringLiteral("Není vybrána žádná pojišťovna k opravě."));
        return;
    }
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    novy_ = false;
    edit_->setWindowTitle(QStringLiteral("Oprava záznamu"));
    edit_->Txtkod->setText(zdpoj_.text(u"kod").trimmed());
    edit_->Txtpopis->setText(zdpoj_.text(u"popis").trimmed());
    edit_->Txtkod->setReadOnly(true);
    edit_->show();
    edit_->Txtpopis->setFocus(Qt::OtherFocusReason);
}

void zdrpoj::Cmddelete1_Click()
{
    if (auto refusal = insurer_change_refusal(current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    if (zdpoj_.eof() || zdpoj_.bof())
        return;
    // The employees keep their code and name; the clerk should know how many there are.
    const QString in_use = insurer_in_use_question(*session(), zdpoj_.text(u"kod"));
    if (!in_use.isEmpty() && !hlaseni_yes(in_use, MessageIcon::warning, 2)) {
        focus_list();
        return;
    }
    delete_with_confirmation(zdpoj_, record_name());
}

void zdrpoj::after_delete()
{
    zdpoj_.first();
    Refresh();
    focus_list();
}

void zdrpoj::Cbo1_Valid()
{
    apply_chosen_order();
}

void zdrpoj::save_edit()
{
    const Insurer insurer { edit_->Txtkod->text(), edit_->Txtpopis->text() };
    const InsurerCheck check = put_insurer(*session(), zdpoj_, insurer, novy_, current_rights());
    if (!check.ok()) {
        hlaseni(check.message);
        if (check.problem == InsurerProblem::no_code)
            edit_->Txtkod->setFocus(Qt::OtherFocusReason);
        else if (check.problem == InsurerProblem::no_name)
            edit_->Txtpopis->setFocus(Qt::OtherFocusReason);
        if (check.problem == InsurerProblem::not_found)
            close_edit();
        return;
    }
    edit_->Txtkod->setReadOnly(false);
    select(zdpoj_);
    if (ulozit_ok())
        hlaseni(novy_ ? QStringLiteral("Záznam byl přidán") : QStringLiteral("Záznam byl změněn"));
    close_edit();
}

void zdrpoj::close_edit()
{
    enable_buttons();
    edit_->Txtkod->setReadOnly(false);
    edit_->hide();
    Refresh();
    focus_list();
}

// --- zdrpoj_edit ----------------------------------------------------------------------------

zdrpoj_edit::zdrpoj_edit(zdrpoj* owner)
    : QDialog(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("zdrpoj_edit"));
    setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    Txtkod = new libs::txt(this);
    Txtkod->setObjectName(QStringLiteral("Txtkod"));
    Txtkod->set_max_length(zdpoj_kod_width);
    Txtpopis = new libs::txt(this);
    Txtpopis->setObjectName(QStringLiteral("Txtpopis"));
    Txtpopis->set_max_length(zdpoj_popis_width);
    fields->addRow(QStringLiteral("Kód"), Txtkod);
    fields->addRow(QStringLiteral("Popis"), Txtpopis);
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

void zdrpoj_edit::keyPressEvent(QKeyEvent* event)
{
    // Only Save and Storno close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void zdrpoj_edit::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kiv::inputs::forms
