// The standing deductions form `trv_srazky` ("Trvalé srážky"): the clerk steps through the
// employees; the list shows the current employee's deductions, his first one selected after each
// change of employee, and the detail panel shows the deduction selected in the list. New, Edit,
// Save and Delete act on a working copy and on the selected row, never on a row of another
// employee; the employee does not change while a deduction is entered. The start
// month is checked as "MM/YYYY" and the payee's account by the bank-account check; "Záznam uložen"
// follows only a real store.
#pragma once

#include "inputs/core/deduction_entry.h"
#include "inputs/forms/employee_rows_form.h"
#include "inputs/forms/entry_box.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::inputs::forms {

class trv_srazky : public EmployeeRowsForm
{
    Q_OBJECT
public:
    explicit trv_srazky(QWidget* parent = nullptr);
    ~trv_srazky() override;

    bool entering() const { return entering_; }
    bool novy() const { return novy_; }
    const DeductionEntry& entry() const { return entry_; }
    db::Cursor kmen() const { return kmen_; }
    db::Cursor ptrv() const { return ptrv_; }

    // Cnt1: the detail panel.
    libs::cbo* Cbotyp; // "Typ trvalých srážek"
    libs::cbo* Cboexekuce; // "Typ exekuce"
    libs::chk* Chkcelkmzdy;
    libs::chk* Chksporoziro;
    libs::cbo* Cbo1; // the sort list over the employees, after find in the button row
    // The box of a working value: typsr, nazsr, datod, prizn, mes, zbyvapu, cisuc, penezust,
    // varsym, specsym, konsym, cissml, exekuce_t.
    EntryBox* box(const QString& name) const { return boxes_.value(name); }

    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmdsave1_Click() override;
    void Cmdstorno1_Click() override;
    void Cmddelete1_Click() override;
    // Finds an employee by an expression over the sort chosen.
    void Cmdfind1_Click() override;
    void navigate(libs::PictureButton* button) override;

    QString record_name() const override;

protected:
    void Init() override;

private:
    void build();
    EntryBox* add_box(const QString& name, db::FieldType type, QString* text,
        kiv::decimal::Decimal* number = nullptr);
    void employee_changed();
    void napln();
    int shown_cprac() const;
    QString shown_name() const;
    bool belongs_to_shown(std::int64_t recno) const;
    void show_panel();
    void set_entering(bool on);
    void fix_panel();
    db::Cursor kmen_;
    db::Cursor ptrv_;
    DeductionEntry entry_;
    QHash<QString, EntryBox*> boxes_;
    bool entering_ = false;
    bool novy_ = false;
    std::int64_t rrr_ = 0; // the deduction being edited
};

// Opens the standing deductions inside the main window after the month-13 guard.
libs::BaseForm* open_trv_srazky(common::AppContext& context);

} // namespace kiv::inputs::forms
