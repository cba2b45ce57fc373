// The code list of cost centres `strd` ("Číselník středisek"): the list of `cisstr` with its
// sort choice, find and navigation, and a modal edit window for a new or a changed cost
// centre, so that no row can be deleted or changed under an open edit. New, Edit and Delete
// need the right `gloprstrd`; the store refuses without it as well.
#pragma once

#include "libs/code_list_form.h"

namespace kiv::personnel::forms {

class strd_edit;

class strd : public libs::CodeListForm
{
    Q_OBJECT
public:
    explicit strd(QWidget* parent = nullptr);
    ~strd() override;

    strd_edit* edit_window() const { return edit_; }

    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;

    // The edit window's Save and Storno.
    void save_edit();
    void close_edit();

protected:
    bool may_change() const override;

private:
    strd_edit* edit_ = nullptr;

    // The working values of the edit window.
    bool novy_ = false;
    std::int64_t nrecno_ = 0;
    friend class strd_edit;
};

// The edit window: "Přidání nového záznamu" or "Oprava záznamu".
class strd_edit : public libs::CodeEditWindow
{
    Q_OBJECT
public:
    explicit strd_edit(strd* owner);
    libs::txt* Txtstrd;
    libs::txt* Txtnazev;
};

} // namespace kiv::personnel::forms
