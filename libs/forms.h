// The house form classes every work form and dialog derives from:
//   frm            dialogs;
//   frm9_prazdny   ordinary work forms, with the close button Cmdclose1;
//   frm9bez_gridu  record forms: new, edit, delete, find, sort choice and record navigation,
//                  the grid placed by the form itself;
//   frm9           code lists: the same with the grid Grd1.
// Each form runs in a set of open tables (a db::Session) and has a selected table, on which the
// navigation buttons, the find, the delete and the save routine act. A form applies the
// environment settings when it is created and starts its controls when it is first shown.
//
// Saving: edits stay in the cursor's buffer until the form calls ulozit(). A caller that tells
// the user "stored" does so only when ulozit_ok() (or ulozit() == 0):
//     if (ulozit_ok()) messages().message(...stored...);
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/environment_settings.h"
#include "libs/grid.h"
#include "libs/save_routine.h"
#include "platform/db/cursor.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace kiv::db {
class Session;
}

namespace kiv::libs {

class frs;

enum class DeleteOutcome {
    barred, // the record may not be deleted: "Provedený záznam nelze mazat"
    declined, // No to the question
    deleted,
    refused, // the save routine refused (its message said why); the record stays
    failed, // an error in the deletion: rolled back, "Operace se nezdařila..."; it stays
};

// What the four form classes share: tables, the environment, the save routine, the delete.
class BaseForm : public QDialog
{
    Q_OBJECT
public:
    explicit BaseForm(QWidget* parent = nullptr);
    ~BaseForm() override;

    // --- the set of open tables -----------------------------------------------------------
    // The form's set of open tables: the program's own unless the form sets one of its own.
    db::Session* session() const;
    void set_session(db::Session* session);
    // Opens a table in the form's set; the form closes it (discarding its buffer) when it ends.
    db::Cursor open_table(const QString& table, db::BufferMode mode = db::BufferMode::row);
    void select(db::Cursor table) { selected_ = std::move(table); }
    db::Cursor selected() const { return selected_; }
    EnvironmentSettings& settings() { return settings_; }
    const EnvironmentSettings& settings() const { return settings_; }

    // --- the save routine ------------------------------------------------------------------
    // Stores the selected table; `table_name` only labels the messages (without it, the
    // table's alias). Returns 0 when stored or nothing to store, 1 to 8 when refused and
    // reverted (UlozitResult).
    int ulozit(const std::optional<QString>& table_name = std::nullopt, bool no_messages = false);
    // True only when ulozit() gives 0: the one test before telling the user "stored".
    bool ulozit_ok(
        const std::optional<QString>& table_name = std::nullopt, bool no_messages = false)
    {
        return ulozit(table_name, no_messages) == ulozit_stored;
    }
    // Whether the current row of the selected table carries a buffered change.
    bool zmeny() const;
    // Refreshes the form with its drawing suspended, so it is redrawn once.
    void refreshq();

    // --- delete with confirmation --------------------------------------------------------------
    // Asks "Vymazat záznam :<name> ? ", then marks the current row of `table` deleted
    // (mark_for_deletion) and stores it inside a transaction. Afterwards the focus goes back to list_control() and
    // after_delete() runs.
    DeleteOutcome delete_with_confirmation(db::Cursor table, const QString& name);
    // What identifies the current record (the delete button's question names it).
    virtual QString record_name() const { return {}; }
    // A form that bars some records from deletion says so here.
    virtual bool delete_barred() const { return false; }
    // Marks the current row of `table` deleted, inside the deletion's transaction. A form whose
    // core rules a deletion out by what the tables hold (tested there, so that two PCs cannot
    // both pass the test) returns why, and the record stays; the text is shown as "Hlášení".
    virtual QString mark_for_deletion(db::Cursor& table)
    {
        table.mark_deleted();
        return {};
    }
    // The form's list, which takes the focus back after a delete or a find.
    virtual QWidget* list_control() const { return nullptr; }
    // After a deletion: refreshes the form (forms move to the first row, show their own text).
    virtual void after_delete() { Refresh(); }

    // --- lifetime ----------------------------------------------------------------------------
    // Shows the current values in every control.
    virtual void Refresh();
    // Once: the controls' Init (maximum lengths, read-only containers), the form's Init, a
    // refresh. Runs when the form is first shown.
    void start();
    bool started() const { return started_; }
    // The form set the form belongs to, if any.
    frs* form_set() const { return form_set_; }
    // The close button's action: the whole form set when the form belongs to one, else the form.
    void release();
    // Whether the window has a minimise button (dialogs have; work forms have not).
    virtual bool has_minimize_button() const { return true; }
    // Asked before the shut-down closes the form: a form holding work it must not drop
    // without a question asks it here; false (the user's Cancel) keeps the program running.
    virtual bool may_shut_down() { return true; }

protected:
    // The environment settings applied to the form's set of open tables; when the shared
    // settings cannot be applied, the form's own list (no error shown).
    void Load();
    // Takes the main window's icon when the form has none of its own.
    virtual void Init();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class frs;
    void close_self();

    db::Session* session_ = nullptr;
    db::Cursor selected_;
    QList<db::Cursor> opened_;
    EnvironmentSettings settings_;
    QPointer<frs> form_set_;
    bool started_ = false;
};

// A dialog.
class frm : public BaseForm
{
    Q_OBJECT
public:
    explicit frm(QWidget* parent = nullptr);
};

// An ordinary work form with its close button. Its controls go into content(); the close
// button stands at the right of button_row().
class frm9_prazdny : public BaseForm
{
    Q_OBJECT
public:
    explicit frm9_prazdny(QWidget* parent = nullptr);
    bool has_minimize_button() const override { return false; }

    QWidget* content() const { return content_; }
    QHBoxLayout* button_row() const { return button_row_; }

    cmdclose* Cmdclose1;

private:
    QWidget* content_;
    QHBoxLayout* button_row_;
};

// A record form: new, edit, delete, find, the sort-order choice and the record navigation,
// acting on the selected table. The form places its own grid and names it by list_grid(); the
// find and the navigation put the focus into it.
class frm9bez_gridu : public frm9_prazdny
{
    Q_OBJECT
public:
    explicit frm9bez_gridu(QWidget* parent = nullptr);

    cmddelete* Cmddelete1;
    cmdedit* Cmdedit1;
    cmdnew* Cmdnew1;
    cmdfind* Cmdfind1;
    cmdtop* Cmdtop1;
    cmdskipplus* Cmdskipplus1;
    cmdskipminus* Cmdskipminus1;
    cmdbottom* Cmdbottom1;
    cbo* Cbo1;

    // The sort orders of the list, one per tag of the table it shows: caption and tag. The
    // choice starts empty unless `choose_first`.
    void set_orders(const QList<std::pair<QString, QString>>& orders, bool choose_first = false);
    // Whether an order is chosen, and its tag.
    bool order_chosen() const;
    QString chosen_tag() const;
    // What a form's Cbo1_Valid usually does: the selected table takes the chosen order, moves
    // to its first row, and the focus goes into the list.
    void apply_chosen_order();

    // The grid of the list (none: the form places it elsewhere and has no focus to give).
    virtual grd* list_grid() const { return nullptr; }
    QWidget* list_control() const override { return list_grid(); }

    // Handlers of the members; a form replaces those it needs. New and edit do nothing here;
    // delete is the delete with confirmation of the selected table's current row, named by
    // record_name(); find is the find by expression; each navigation button first moves and
    // then puts the focus into the first column of the list.
    virtual void Cmdnew1_Click() { }
    virtual void Cmdedit1_Click() { }
    virtual void Cmddelete1_Click();
    virtual void Cmdfind1_Click();
    virtual void Cmdtop1_Click();
    virtual void Cmdskipplus1_Click();
    virtual void Cmdskipminus1_Click();
    virtual void Cmdbottom1_Click();
    // The user chose a sort order; nothing here.
    virtual void Cbo1_Valid() { }

protected:
    void focus_list();
};

// A code list with its grid Grd1 above the buttons.
class frm9 : public frm9bez_gridu
{
    Q_OBJECT
public:
    explicit frm9(QWidget* parent = nullptr);
    grd* Grd1;
    grd* list_grid() const override { return Grd1; }
};

// A dialog with a grid and the navigation buttons, none with a handler of its own.
class frmgrid : public frm
{
    Q_OBJECT
public:
    explicit frmgrid(QWidget* parent = nullptr);
    cmdtop* Cmdtop1;
    cmdskipplus* Cmdskipplus1;
    cmdskipminus* Cmdskipminus1;
    cmdbottom* Cmdbottom1;
    cmdfind* Cmdfind1;
    cmdclose* Cmdclose1;
    grd* Grd1;
};

// A form set: forms released together (the close button of any of them closes them all).
class frs : public QObject
{
    Q_OBJECT
public:
    explicit frs(QObject* parent = nullptr);
    void add(BaseForm* form);
    QList<BaseForm*> forms() const;
    void release();

private:
    QList<QPointer<BaseForm>> forms_;
};

// A form shown as a window of its own on the desktop, not inside the main window.
class ASTOPFORM : public QWidget
{
    Q_OBJECT
public:
    explicit ASTOPFORM(QWidget* parent = nullptr);
};

} // namespace kiv::libs
