// Removal from the staff `personal1` ("Vyřazení zaměstnance ze stavu") and return to it
// `personal2` ("Zařazení zaměstnanců zpět do stavu"). Page 1 lists the removed employees (a
// removal date filled in); page 2 takes the employee, the date and, for a removal, the reason.
// The form button that starts the work needs `gloprkiv`; the store refuses without it too. The
// confirmation follows only a store that succeeded.
#pragma once

#include "libs/forms.h"

#include <QDate>

namespace kiv::personnel::forms {

class EmployeeChoice;

class StaffForm : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    libs::pgf* Pgf1;
    libs::grd* Grd1;
    libs::cnt* Cntdata;
    EmployeeChoice* Cboprac;
    libs::txt* Txtdatum;
    libs::PictureButton* Cmdstart; // the form button
    libs::PictureButton* Cmdaction; // "Vyřazení" / "Zařazení" on page 2
    libs::cmdstorno* Cmdstorno1;

    // The working values.
    int cprac = 0;
    QDate datum;

    db::Cursor removed() const { return removed_; }
    bool working() const { return working_; }
    void start_work();
    void storno();
    QWidget* list_control() const override { return Grd1; }

protected:
    StaffForm(const QString& name, const QString& caption, const QString& start_caption,
        const QString& page2_caption, const QString& date_caption, const QString& action_caption,
        QWidget* parent);
    void Init() override;
    // The list of page 2: every employee, or only the removed ones.
    virtual bool lists_removed_only() const = 0;
    virtual void reset_values();
    virtual void act() = 0;
    void back_to_list();
    db::Cursor choice_;
    QWidget* page2_;

private:
    void fill_choice();
    db::Cursor removed_;
    bool working_ = false;
};

class personal1 : public StaffForm
{
    Q_OBJECT
public:
    explicit personal1(QWidget* parent = nullptr);
    libs::cbo* Cboduvod;
    int ukon_pv = 0;

protected:
    bool lists_removed_only() const override { return false; }
    void reset_values() override;
    void act() override;
};

class personal2 : public StaffForm
{
    Q_OBJECT
public:
    explicit personal2(QWidget* parent = nullptr);

protected:
    bool lists_removed_only() const override { return true; }
    void act() override;
};

} // namespace kiv::personnel::forms
