// The user administration `fuser` ("Uživatelské přístupy a hesla"): the list of every user with
// his login state and rights, and the detail page where a superuser adds and changes users.
//
// The detail page edits a working copy; the user reaches the table only at "Uložit", whole and
// checked by the core (user_admin.h), which also refuses without the superuser right. The
// password is typed twice; the superuser right is shown but set only by the installation tool.
// Closing the form during an edit asks before it discards the edit.
#pragma once

#include "libs/forms.h"

#include <optional>

class QCloseEvent;

namespace kiv::prog {

class Frmuser : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    explicit Frmuser(QWidget* parent = nullptr);

    db::Cursor table() const { return users_; }
    bool editing() const { return editing_; }

    libs::pgf* Pageframe1;
    libs::grd* Grd1;
    libs::cnt* Container1;
    libs::txt* Txtjmeno;
    libs::txt* Txtjmeno_uziv;
    libs::txt* Txtheslo;
    libs::txt* Txtheslo2;
    libs::chk* Chkkiv;
    libs::chk* Chkstrd;
    libs::cmdsave* Cmdsave1;

    libs::grd* list_grid() const override { return Grd1; }
    QString record_name() const override;
    QString mark_for_deletion(db::Cursor& table) override;
    void Refresh() override;
    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;
    void Cmdsave1_Click();
    // The close button: during an edit only after the user agreed to give it up.
    void close_form();

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void start_edit(std::optional<qint64> user_id);
    void browse();
    void show_current_user();
    bool may_discard_edit();

    db::Cursor users_;
    bool editing_ = false;
    // `r`: the user under edit, none for a new one.
    std::optional<qint64> r_;
    bool discarding_ = false;
};

libs::BaseForm* open_fuser();

} // namespace kiv::prog
