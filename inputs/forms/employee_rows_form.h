// The frame of the entry forms that step through the employees and list rows of the one shown
// (the absences of `pnemoc`, the standing deductions of `trv_srazky`): the employee panel above
// the list, the entry panel under it, and the record buttons at the head of the button row
// (new, edit, save, cancel, delete, find and the four moves), each calling its action. What the
// buttons do, what an entry locks and what the list holds stay each form's own.
#pragma once

#include "libs/forms.h"
#include "platform/db/model/table_models.h"

class QGridLayout;
class QVBoxLayout;

namespace kiv::inputs::forms {

class EmployeeRowsForm : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    virtual void Cmdnew1_Click() = 0;
    virtual void Cmdedit1_Click() = 0;
    virtual void Cmdsave1_Click() = 0;
    virtual void Cmdstorno1_Click() = 0;
    virtual void Cmddelete1_Click() = 0;
    virtual void Cmdfind1_Click() = 0;
    virtual void navigate(libs::PictureButton* button) = 0;

    QWidget* list_control() const override { return Grd1; }

    libs::txt* Txtcprac; // "Číslo"
    libs::txt* Txtjmeno; // "Příjmení a jméno"
    libs::grd* Grd1;
    libs::cnt* Cnt1; // the entry panel
    libs::cmdnew* Cmdnew1;
    libs::cmdedit* Cmdedit1;
    libs::cmdsave* Cmdsave1;
    libs::cmdstorno* Cmdstorno1;
    libs::cmddelete* Cmddelete1;
    libs::cmdfind* Cmdfind1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;

protected:
    using libs::frm9_prazdny::frm9_prazdny;

    // The content's layout with the employee panel (both boxes read-only) and under it the list
    // `Grd1` of `rows` in `columns`, at least `min_height` high, taking the room left.
    QVBoxLayout* add_list(db::Cursor rows, const QList<db::GridColumn>& columns, int min_height);
    // The entry panel `Cnt1` on the content and its grid; the form fills it and adds it.
    QGridLayout* new_panel();
    // The record buttons, created in their order; `place_record_buttons` puts them (with
    // `after_find`, named `after_find_name`, between find and the moves) at the head of the
    // button row and lets each call its action.
    void create_record_buttons();
    void place_record_buttons(QWidget* after_find = nullptr, const char* after_find_name = nullptr);
    QList<libs::PictureButton*> navigation() const;
    // The employee shown in the panel: his number (nothing for none) and his name.
    void show_employee(int cprac, const QString& prijmeni, const QString& jmeno);
};

// "Příjmení Jméno", each trimmed.
QString employee_name(const QString& prijmeni, const QString& jmeno);

} // namespace kiv::inputs::forms
