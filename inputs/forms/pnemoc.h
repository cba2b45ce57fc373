// The absence form `pnemoc` ("Evidence Nepřítomnosti"): the absences of the open month (`pabs`),
// entered, corrected and deleted employee by employee. It works in a set of open tables of its
// own (its own `kmen`, `pabs` and `minfo`), so its positions and buffers are apart from those of
// the form that opened it. An absence being entered lives in the form's working values and
// reaches the table only by Save; the date check proposes its counts.
#pragma once

#include "inputs/core/absence_entry.h"
#include "inputs/forms/employee_rows_form.h"
#include "inputs/forms/entry_box.h"
#include "inputs/forms/liquidation_windows.h"
#include "platform/db/session.h"

#include <memory>

namespace kiv::common {
class AppContext;
}

namespace kiv::inputs::forms {

class pnemoc : public EmployeeRowsForm
{
    Q_OBJECT
public:
    enum class Mode { viewing, new_entry, editing };

    // `opener`: a session on the data set, of which the form makes its own; `cprac`: the
    // employee to show (the first in stored order when there is none of that number).
    pnemoc(common::AppContext& context, db::Session& opener, int cprac, QWidget* parent = nullptr);
    ~pnemoc() override;

    Mode mode() const { return mode_; }
    const AbsenceEntry& entry() const { return entry_; }
    AbsenceEntry& entry() { return entry_; }
    const AbsenceEmployee& employee() const { return employee_; }
    db::Cursor kmen() const { return kmen_; }
    db::Cursor pabs() const { return pabs_; }

    // The buttons' actions.
    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmdsave1_Click() override;
    void Cmdstorno1_Click() override;
    void Cmddelete1_Click() override;
    // Asks for an employee's number and shows him.
    void Cmdfind1_Click() override;
    void navigate(libs::PictureButton* button) override;
    // "Likvidace": prices the grid's current absence.
    void Cmdlikvidace_Click();
    // The clerk chose a line of the kind list.
    void kind_chosen(int line);
    // The date check, run as "Do" is left while the entry panel is editable.
    void date_check();

    QString record_name() const override;

    libs::lbl* Lbllikvidace; // "Zlikvidováno" / "Nezlikvidováno", under the list
    libs::txt* Txttypabs;
    libs::txt* Txtnazabs;
    libs::cbo* Cbo1; // the kind list
    EntryBox* Txtdatod; // "Od"
    EntryBox* Txtdatdo; // "Do"
    EntryBox* Txttyprp; // "Typ prac.poměru"
    EntryBox* Txtpocpra; // "Prac.dnů"
    EntryBox* Txtpochod; // "Počet hod."
    EntryBox* Txtkcsabs; // "Částka", shown only
    libs::cmd* Cmdlikvidace;
    nizavys1* Nizavys1; // the benefit windows, hidden until "Likvidace" needs one
    form_jina* Form_jina;
    form_jina2* Form_jina2;

    void Refresh() override;

private:
    void build();
    void nacti1();
    void nacti2();
    void napln();
    void show_texts();
    void show_entry();
    void fix_entry_panel();
    // The current employee changed: his values and his first absence (none when he has none).
    void employee_changed();
    void grid_moved();
    void set_mode(Mode mode);
    void end_entry();
    bool may_change();
    void build_liquidation();
    // The result of a liquidation into the absence `recno` (the one "Likvidace" was pressed on),
    // stored; the confirmation follows unless the store was refused.
    void store_liquidation(std::int64_t recno, const LiquidationResult& result,
                           const QString& confirmation);

    common::AppContext& context_;
    std::unique_ptr<db::Session> own_;
    db::Cursor kmen_;
    db::Cursor pabs_;
    AbsenceSettings settings_;
    AbsenceEmployee employee_;
    AbsenceEntry entry_;
    CheckedDates checked_;
    Mode mode_ = Mode::viewing;
    std::int64_t rr_ = 0; // the employee row remembered by New and Edit
    std::int64_t rrr_ = 0; // the absence row remembered by Edit
};

// Opens the absence form for the employee `cprac` inside the main window, after the month-13
// guard; nothing in month "13". The menu and the launcher apply the one-form rule first and pass
// the employee number 1; the calculation screen opens it without the rule.
libs::BaseForm* open_pnemoc(common::AppContext& context, int cprac);

} // namespace kiv::inputs::forms
