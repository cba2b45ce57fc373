// The employee record `personal` ("Personalistika"): the list of employees with its sort,
// kind-of-employment filter, find and navigation, and four pages of the employee's data that
// show and edit a working copy of one employee. "Nový" and "Editovat" (right `gloprkiv`) start
// an entry; "Uložit" stores it, "Storno" gives it up. The form never deletes an employee.
// Two windows of the form hold the employee's dependants and concurrent employments.
#pragma once

#include "libs/forms.h"
#include "personnel/core/codes.h"
#include "personnel/core/employee_record.h"

#include <QHash>
#include <optional>

namespace kiv::personnel::forms {

class rodcis;
class LeaveCheckedTxt;
class Form1;
class Form2;

// A page's container of data controls: read-only while browsing; some boxes (the number, the
// sex, the code texts) stay read-only while editing too.
class EntryPage : public libs::cnt
{
    Q_OBJECT
public:
    explicit EntryPage(QWidget* parent = nullptr) : libs::cnt(parent) {}
    void keep_read_only(QWidget* box) { always_read_only_.append(box); }
    void Refresh() override;

private:
    QList<QWidget*> always_read_only_;
};

// The list of a coded field: its heading first, which chooses nothing, then its items; it shows
// the item of the working copy's code.
class CodeListBox : public libs::cbo
{
    Q_OBJECT
public:
    explicit CodeListBox(QWidget* parent = nullptr) : libs::cbo(parent) {}
    void set_list(const CodeList& list);
    std::function<int()> code; // the copy's code
    void Refresh() override;
    // The code of the chosen entry, nothing for the heading.
    std::optional<int> code_of(int index) const;

private:
    CodeList list_;
};

class Frm_perso : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    explicit Frm_perso(QWidget* parent = nullptr);
    ~Frm_perso() override;

    // --- state of the form set -----------------------------------------------------------
    bool novy() const { return novy_; }
    bool entering() const { return entering_; }
    std::int64_t nrecno() const { return nrecno_; }
    int cprac() const { return cprac_; }
    // The number of the employee being entered or edited.
    int ncprac() const { return ncprac_; }
    const EmployeeCopy& copy() const { return copy_; }
    EmployeeCopy& copy() { return copy_; }
    // The employee whose lists the two windows show: the one being entered while `novy`, else
    // the current row.
    int lists_owner() const;
    NewEntry& entry() { return entry_; }
    db::Cursor table() const { return kmen_; }
    // The category chosen in the concurrent-employments window (none: THP).
    std::optional<int> kategp;

    // --- controls --------------------------------------------------------------------------
    libs::pgf* Pgf1;
    libs::grd* Grd1;
    libs::cbo* Cbofiltr;
    libs::cmdsave* Cmdsave1;
    libs::cmdstorno* Cmdstorno1;
    libs::cmd* Cmdvyzosoby;
    libs::cmd* Cmdsoubpp;
    Form1* dependants_window() const { return form1_; }
    Form2* concurrent_window() const { return form2_; }
    // The data control of a field of the copy ("jmeno", "r_cislo", "pohlt", "cprac", ...).
    QWidget* box(const QString& name) const { return boxes_.value(name); }
    // The list of a coded field ("druh_pom", "stav", ...), of the accounting units ("ucetj")
    // and of the cost centres ("cstred").
    libs::cbo* list(const QString& field) const { return lists_.value(field); }

    // --- procedures ------------------------------------------------------------------------
    void vycisti();
    void napln();

    libs::grd* list_grid() const override { return Grd1; }
    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmdfind1_Click() override;
    void Cmdtop1_Click() override;
    void Cmdskipplus1_Click() override;
    void Cmdskipminus1_Click() override;
    void Cmdbottom1_Click() override;
    void Cbo1_Valid() override;
    void Cmddelete1_Click() override {}
    void Cmdsave1_Click();
    void Cmdstorno1_Click();
    void filter_chosen();
    void Refresh() override;
    void show_dependants();
    void show_concurrent();

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Page { list_page = 0, basic_page, address_page, family_page, work_page };

    void build_pages();
    void set_entry_state(bool entry);
    void give_up();
    void show_current_row();
    void renew_caption();
    void page_shown(int index);
    void fill_stav_list();
    void fill_unit_list();
    void fill_centre_list();
    void end_entry_rows();
    bool take_focused_edit();

    db::Cursor kmen_;
    EmployeeCopy copy_;
    // The birth number the sex and the birth date were last taken from.
    QString facts_of_;
    EmployeeCopy at_edit_;
    NewEntry entry_;
    bool novy_ = false;
    bool entering_ = false;
    std::int64_t nrecno_ = 0;
    int cprac_ = 0;
    int ncprac_ = 0;
    QHash<QString, QWidget*> boxes_;
    QHash<QString, libs::cbo*> lists_;
    QList<EntryPage*> pages_;
    bool no_unit_list_ = false;
    QStringList units_;
    QList<std::pair<QString, QString>> centres_;
    Form1* form1_ = nullptr;
    Form2* form2_ = nullptr;
};

} // namespace kiv::personnel::forms
