// The code list of health insurers `zdrpoj` ("Číselník zdravotních pojišťoven"): the list of
// `zdpoj` with its sort choice, find and navigation, and an edit window for a new insurer or a
// correction of a name. New, Edit and Delete need the right `gloprstrd`; the store refuses
// without it as well. Deleting an insurer that employees still name asks first, with how many.
#pragma once

#include "libs/forms.h"

#include <QDialog>

namespace kiv::inputs::forms {

class zdrpoj_edit;

class zdrpoj : public libs::frm9
{
    Q_OBJECT
public:
    explicit zdrpoj(QWidget* parent = nullptr);
    ~zdrpoj() override;

    zdrpoj_edit* edit_window() const { return edit_; }
    db::Cursor table() const { return zdpoj_; }

    QString record_name() const override;
    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;
    void Cbo1_Valid() override;
    void after_delete() override;

    // The edit window's Save and Storno.
    void save_edit();
    void close_edit();

protected:
    void Init() override;

private:
    void enable_buttons();
    db::Cursor zdpoj_;
    zdrpoj_edit* edit_ = nullptr;
    bool novy_ = false; // the edit window holds a new insurer
};

// The edit window: "Přidání nového záznamu" or "Oprava záznamu"; it does not block the list.
class zdrpoj_edit : public QDialog
{
    Q_OBJECT
public:
    explicit zdrpoj_edit(zdrpoj* owner);
    libs::txt* Txtkod;
    libs::txt* Txtpopis;
    libs::cmdsave* Cmdsave1;
    libs::cmdstorno* Cmdstorno1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kiv::inputs::forms
