/*
 * Builds a read-only viewer over the table `main_info` and opens it as a work form. The
 * constructor opens the table, moves to its last row and selects that cursor for the form, then
 * binds the text box to the field `popis` and puts four navigation buttons below it.
 */
#include "prog/info_panel.h"

#include "libs/buttons.h"
#include "libs/control_source.h"
#include "libs/controls.h"
#include "libs/work_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::prog {

info_panel::info_panel(QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("info_panel"));
    setWindowTitle(QStringLiteral("Informace o změnách v programu"));
    db::Cursor notes = open_table(QStringLiteral("main_info"));
    // Moved before the text box is bound, so the first text shown is that of the last row.
    notes.last();
    select(notes);

    Edt1 = new libs::edt(content());
    Edt1->setObjectName(QStringLiteral("Edt1"));
    Edt1->setReadOnly(true);
    Edt1->bind(libs::ControlSource::field(notes, QStringLiteral("popis")));
    Cmdtop1 = new libs::cmdtop(content());
    Cmdskipminus1 = new libs::cmdskipminus(content());
    Cmdskipplus1 = new libs::cmdskipplus(content());
    Cmdbottom1 = new libs::cmdbottom(content());
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    auto* navigation = new QHBoxLayout;
    // The list type is written out because the four buttons are of different classes and share
    // only this base.
    for (libs::PictureButton* b : std::initializer_list<libs::PictureButton*> {
             Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        navigation->addWidget(b);
    navigation->addStretch();
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(Edt1);
    layout->addLayout(navigation);
    resize(560, 380);
}

libs::BaseForm* open_info_panel()
{
    auto* form = new info_panel;
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prog
