// The code list of health insurers `zdrpoj` ("Číselník zdravotních pojišťoven"): the list of
// `zdpoj` with its sort choice, find and navigation, and an edit window for a new insurer or a
// correction of a name. New, Edit and Delete need the right `gloprstrd`; the store refuses
// without it as well. Deleting an insurer that employees still name asks first, with how many.
#pragma once

#include "libs/code_list_form.h"

namespace kiv::inputs::forms {

class zdrpoj_edit;

class zdrpoj : public libs::CodeListForm
{
    Q_OBJECT
public:
    explicit zdrpoj(QWidget* parent = nullptr);
    ~zdrpoj() override;

    zdrpoj_edit* edit_window() const { return edit_; }

    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;

    // The edit window's Save and Storno.
    void save_edit();
    void close_edit();

protected:
    bool may_change() const override;

private:
    zdrpoj_edit* edit_ = nullptr;
    bool novy_ = false; // the edit window holds a new insurer
};

// The edit window: "Přidání nového záznamu" or "Oprava záznamu"; it does not block the list.
class zdrpoj_edit : public libs::CodeEditWindow
{
    Q_OBJECT
public:
    explicit zdrpoj_edit(zdrpoj* owner);
    libs::txt* Txtkod;
    libs::txt* Txtpopis;
};

} // namespace kiv::inputs::forms
