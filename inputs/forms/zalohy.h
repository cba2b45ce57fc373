// The wage advances `zalohy` ("Zpracování záloh"): every employee with his standing advance and
// the advance of this month; "Zprac. záloh" turns the standing advances into the month's, "Editace
// záloh" lets the clerk type single advances of the month (in the box under the list, for the
// employee current in it) and stores them on its second press, "Tisk" prints the list for the
// bank or for the post. Every changed row is stored in one transaction through the save routine,
// and "Zpracování ok" follows only a store that went through.
#pragma once

#include "inputs/core/advances.h"
#include "inputs/forms/entry_box.h"
#include "libs/forms.h"
#include "prints/core/print.h"

#include <QVariantMap>
#include <functional>

namespace kiv::common {
class AppContext;
}

namespace kiv::inputs::forms {

class zalohy : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit zalohy(QWidget* parent = nullptr);
    ~zalohy() override;

    bool editing() const { return ed_; }
    db::Cursor kmen() const { return kmen_; }

    libs::grd* Grd1;
    EntryBox* Txtzalmes; // "Záloha pro tento měsíc" of the current employee, open while editing
    libs::PictureButton* Cmdzprac; // "Zprac. záloh"
    libs::PictureButton* Cmdedit; // "Editace záloh" / "Uložit"
    libs::cmdprint* Cmdprint1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;

    void Cmdzprac_Click();
    void Cmdedit_Click();
    void Cmdprint1_Click();

    // How a list is printed: the rows, the layout's standard name and the values the layout
    // shows besides the rows. The frame's print with preview; tests record what would print.
    using Print = std::function<void(QWidget* caller, const db::ResultSet& rows,
        const QString& layout, const QVariantMap& values)>;
    static Print print;

    // Advances typed and not yet stored are stored as the form closes.
    bool store_before_close();

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void set_editing(bool on);
    void advance_typed(const db::Value& value);
    db::Cursor kmen_;
    bool ed_ = false;
};

// The print of a list of advances: its rows with the notes and coins of each advance, on the
// layout "ZALO" or "ZALP" (the post list with the employer's address and account beside them),
// "Není co tisknout " when nobody qualifies.
prints::PrintDecl advance_print(AdvanceList list);

// Opens the advances inside the main window after the month-13 guard; nothing in month "13".
libs::BaseForm* open_zalohy(common::AppContext& context);

} // namespace kiv::inputs::forms
