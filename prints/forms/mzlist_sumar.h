// The form `mzlist_sumar` ("Mzdové listy-výběr položek pro pp typu A"): the summary payroll
// sheets of a range of closed months, one employee at a time, with the record navigation, the
// find by employee number and the print of the sheet on display or of all sheets. The sheets
// come from prints/core/summary_sheets.h; the form writes nothing.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "platform/db/result_set.h"

#include <QMap>
#include <array>

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

class mzlist_sumar : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit mzlist_sumar(common::AppContext& context, QWidget* parent = nullptr);

    QString od() const { return od_; }
    QString po() const { return po_; } // the form's `do`
    QString text(int n) const { return texts_.at(size_t(n - 1)); }
    const kiv::db::ResultSet& sheets() const { return sheets_; }
    int current_row() const { return current_; }
    // The item box of a sheet column (`a1` .. `a38`), null for a number without an item.
    libs::txt* item(const QString& column) const { return items_.value(column); }

    // Builds `C_ZOBRAZ` over the chosen range and shows its first sheet.
    void vytvor();
    // Shows the items and labels of the current sheet.
    void nacti();
    void Cmdfind1_Click();
    void Cmdprint1_Click();

    libs::cbo* Cbood; // "Od"
    libs::cbo* Cbodo; // "Do"
    libs::lbl* Lbljmeno;
    libs::lbl* Lblcprac;
    libs::lbl* Lblstr;
    libs::cmdfind* Cmdfind1;
    libs::cmdprint* Cmdprint1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;

private:
    void pick_do();
    void navigate(const libs::PictureButton* button);
    void enable_buttons(bool on);

    common::AppContext& context_;
    QString od_;
    QString po_;
    std::array<QString, 7> texts_;
    kiv::db::ResultSet sheets_;
    int current_ = -1;
    QMap<QString, libs::txt*> items_;
};

// The opener of "Mzdy" > "Mzdové listy sumář": the month-13 guard first.
libs::BaseForm* open_mzlist_sumar(common::AppContext& context);

} // namespace kiv::prints::forms
