// The two windows of the employee record: `Form1`, the employee's dependants ("Seznam
// vyživovaných osob"), and `Form2`, his concurrent employments ("Seznam souběžných pracovních
// poměrů"). Rows are added and deleted only, and stored at once; New and Delete need
// `gloprkiv`. While the record enters a new employee, the rows are those stored for that entry.
#pragma once

#include "libs/forms.h"

#include <QDate>

namespace kiv::personnel::forms {

class EntryPage;
class Frm_perso;
class rodcis;

// What both windows share: the grid, the detail container and the four buttons.
class ListWindow : public libs::frm
{
    Q_OBJECT
public:
    ListWindow(Frm_perso* record, const QString& table, const QString& caption);

    libs::grd* Grd1;
    EntryPage* Cntdetail;
    libs::cmdnew* Cmdnew1;
    libs::cmdsave* Cmdsave1;
    libs::cmddelete* Cmddelete1;
    libs::cmdclose* Cmdclose1;
    db::Cursor table() const { return table_; }
    bool entering() const { return entering_; }

    // Shows the window for the employee the record works on.
    void open_for_record();
    void Cmdnew1_Click();
    void Cmdsave1_Click();
    void Cmddelete1_Click();
    void Cmdclose1_Click();

    QWidget* list_control() const override { return Grd1; }
    void after_delete() override;

protected:
    // The detail values from the current row, and cleared for a new row.
    virtual void show_row() = 0;
    virtual void clear_values() = 0;
    // Puts the new row into the table's buffer; a Czech reason when refused.
    virtual QString stage(int cprac) = 0;
    virtual QString name_of_row() const = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    Frm_perso* record_;

private:
    void set_entering(bool on);
    void filter_rows();
    db::Cursor table_;
    bool entering_ = false;
};

class Form1 : public ListWindow
{
    Q_OBJECT
public:
    explicit Form1(Frm_perso* record);

    // The working values of the dependant being entered or shown.
    QString v_jmeno;
    QDate v_datnar;
    decimal::Decimal v_invalidita;
    QString v_rodci;
    int v_druh = 0;
    QString v_druht;

    libs::txt* Txtjmeno;
    rodcis* Txtrodci;
    libs::txt* Txtdatnar;
    libs::txt* Txtinvalidita;
    libs::cbo* Cbodruh;
    libs::txt* Txtdruht;

protected:
    void show_row() override;
    void clear_values() override;
    QString stage(int cprac) override;
    QString name_of_row() const override;
};

class Form2 : public ListWindow
{
    Q_OBJECT
public:
    explicit Form2(Frm_perso* record);

    libs::txt* Txttyp;
    libs::txt* Txtstr;
    libs::cbo* Cbostr;
    libs::txt* Txtuvazek;
    libs::cbo* Cbokateg;
    libs::txt* Txtkategt;

protected:
    void show_row() override;
    void clear_values() override;
    QString stage(int cprac) override;
    QString name_of_row() const override;

private:
    void fill_centres();
};

} // namespace kiv::personnel::forms
